#pragma once
// Puts a newly written file in the place of an existing one so that the
// target name always holds either the old or the new content, even across a
// crash or power loss: the new file is flushed, then renamed over the target
// in one step, then the folder entry is flushed. A source on another file
// system is first copied beside the target (flushed, then renamed the same
// way) and removed afterwards.
//
// Callers write their output to a file in the target's folder and call this.

#include "platform/types/WinTypes.h"

// True when the source's content now stands under the target's name. On
// false the target is as it was and the source still exists; the last error
// says why. A read-only target is replaced like any other; the new file keeps
// the source's own attributes. When only the removal of a copied source fails,
// the result is still true (the replacement happened) and the left-over is traced.
bool ReplaceFileSafely(const WCHAR* target, const WCHAR* source);
