#pragma once
// Taking native paths apart and putting them together. This is the one
// module that splits, joins, normalises and finds the roots of paths, so that
// every part of the programs agrees on them.
//
// Paths are native: "/" separates components and a backslash is an ordinary
// character. The root of a path is the mount point that holds it ("/" for the
// root file system, "/media/u/CARD/" for a memory card), written with a
// trailing separator. Only IsRootFolder, StripToRoot and GetParentFolder ask
// the system (for the mount table); everything else works on the text alone.
//
// Results are whole strings, never cut to a buffer: a cut path would name a
// different file. The 8-bit forms take UTF-8, where a separator or dot byte
// never occurs inside a character.

#include "platform/text/CString.h"

// Mode -1 splits after the first component ("/srv/share/dir" into "/srv" and
// "share/dir"; a path without a separator goes to folder); any other mode
// splits at the last separator ("/a/b.jpg" into "/a" and "b.jpg"; a path
// without one goes to name). The separator itself goes to neither.
void SplitPath(const WCHAR* path, CString& folder, CString& name, int mode);
void SplitPathA(const char* path, CStringA& folder, CStringA& name, int mode);

// "." and ".." components and repeated separators removed from the text;
// ".." never climbs above "/", and leading ".." of a relative path stay. A
// trailing separator is kept. An empty relative result is ".".
CString NormalizePath(const WCHAR* path);

// folder joined to relative with one separator between, then normalised;
// with no (or an empty) relative part, folder as it stands. Nothing happens
// without a folder. An absolute relative part is taken as relative to folder.
void CombinePath(CString& destination, const WCHAR* folder, const WCHAR* relative);
void CombinePathA(CStringA& destination, const char* folder, const char* relative);

// The folder that holds source's last component ("/a/b" and "/a/b/" give
// "/a", "name" gives ""). A root is its own parent: destination gets it and
// the result is false, as it is for an empty source.
bool GetParentFolder(const WCHAR* source, CString& destination);

// Cuts an absolute path to its root. False, with the path unchanged, for an
// empty or relative path or when no mount holds it.
bool StripToRoot(CString& path);
bool StripToRootA(CStringA& path);

// Whether path is the root of its file system, with or without the trailing
// separator. Relative paths never are.
bool IsRootFolder(const WCHAR* path);

// The extension is what follows the last dot of the last component.
// extension may be given with or without its dot; case is ignored. A path
// without an extension has exactly the empty one.
bool HasExtension(const WCHAR* path, const WCHAR* extension);

// path, a dot (unless path ends with one) and extension without one leading
// dot. Output is untouched when path or extension is empty.
void AppendExtension(const WCHAR* path, const WCHAR* extension, CString& output);

// Replaces the text after the extension's dot by extension (used as given);
// an empty or null extension removes the extension and its dot. A path
// without an extension gets ".extension" unless extension is empty.
void ReplaceExtension(const WCHAR* path, const WCHAR* extension, CString& output);
void ReplaceExtensionA(const char* path, const char* extension, CStringA& output);

// add: appends "/" unless path ends with one. Otherwise removes one trailing
// "/", except from "/" itself, which would become the empty path. An empty
// path stays empty.
void SetTrailingBackslash(CString& path, bool add);
void SetTrailingBackslashA(CStringA& path, bool add);
