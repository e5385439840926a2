#pragma once
// The comparison window: exposure warnings, histogram, zoom and pan locks,
// what the large images, the thumbnails and the properties panel show, and the
// window's last rectangle. Resetting leaves every value as it is.

#include "app/options/COptionsTemplate.h"

class CCompareOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        CompareUEWarning,
        CompareOEWarning,
        CompareUEThreshold,
        CompareOEThreshold,
        CompareHistogram,
        CompareHistRed,
        CompareHistGreen,
        CompareHistBlue,
        CompareHistGrey,
        CompareZoomMode,
        CompareZoomLock,
        ComparePanLock,
        CompareMaximized,
        CompareText,
        PrevNextButtons,
        PropertiesPanel,
        MagnifyingGlassPower,
        MagnifyingGlassSmoothing,
        ImageMetaDataFields,
        ImageShowFileName,
        ImageShowFileSize,
        ImageShowDims,
        ImageShowType,
        ImageShowDate,
        ImageFieldNames,
        ImageShowMetaData,
        ThumbMetaDataFields,
        ThumbShowFileName,
        ThumbShowFileSize,
        ThumbShowDims,
        ThumbShowType,
        ThumbShowDate,
        ThumbFieldNames,
        ThumbShowMetaData,
        PropPanelMetaDataFields,
        PropPanelShowFileName,
        PropPanelShowFileSize,
        PropPanelShowDims,
        PropPanelShowType,
        PropPanelShowDate,
        PropPanelFieldNames,
        PropPanelShowMetaData,
        IC_WindowLeft,
        IC_WindowTop,
        IC_WindowRight,
        IC_WindowBottom,
        FieldCount
    };

    explicit CCompareOptions(std::u16string keyPath);
};
