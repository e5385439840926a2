#pragma once
// Small helpers around entries: fitting a picture into a thumbnail box,
// finding a free file name beside an existing file, and recognising a
// library description file.

#include "imaging/dib/DIBPtr.h"
#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

class CDataManager;

// Fits src into the box (nEdge × nEdge when bSquare is set) by area
// reduction; a picture that fits already is copied, never enlarged. 1 with
// out set; 0, out untouched, for an empty source or a failed copy or resize.
int FitDIBToBox(const CDIBPtr& src, SIZE box, int nEdge, int bSquare, CDIBPtr& out);

// The first free name starting with path itself (IMG.jpg, IMG_2.jpg, ...;
// separator 0 means "_"). A candidate is taken when the data manager has an
// entry for it that exists, or, with no entry, when it exists on disk. False
// with out untouched without a data manager; false with out empty when every
// name tried was taken.
bool MakeUniqueFileName(const WCHAR* path, CString& out, WCHAR separator, CDataManager* dataManager);

// 1 for a path whose extension is ".library-ms" in any case, else 0.
int IsLibraryFile(const WCHAR* path);
