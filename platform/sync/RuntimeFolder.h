#pragma once
// The user's private folder for the files that stand for named objects:
// $KORVANE_RUNTIME_DIR when set (tests), else "korvane" in $XDG_RUNTIME_DIR,
// else /tmp/korvane-<uid>. The folder is created when missing and used only
// when it is a real folder (not a link), owned by the user and closed to
// everyone else; a folder that someone else prepared is refused.

// An open descriptor of the folder, or -1 with the last error set.
int OpenRuntimeFolder();
