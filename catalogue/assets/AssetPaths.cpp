#include "catalogue/assets/AssetPaths.h"

CString FileNameOf(const CString& path)
{
    CString folder;
    CString name;
    SplitPath(path, folder, name, 0);
    return name;
}

CString ExtensionOf(const CString& fileName)
{
    const int dot = fileName.ReverseFind(u'.');
    return dot >= 0 ? fileName.Mid(dot + 1) : CString();
}

CString JoinRootPath(const CString& rootPath, const CString& relativePath)
{
    CString path = rootPath;
    if (!path.IsEmpty() && path.GetAt(path.GetLength() - 1) != u'/')
        path += u'/';
    return path + relativePath;
}
