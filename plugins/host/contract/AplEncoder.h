/* The encoder contract (entry prefix IEP_, kind bit 8): write a picture to a file
 * or a buffer, several pages into one file, and metadata into an existing file. */
#ifndef KORVANE_PLUGINS_CONTRACT_APLENCODER_H
#define KORVANE_PLUGINS_CONTRACT_APLENCODER_H

#include "plugins/host/contract/AplCommon.h"

/* Host wrapper answers. */
#define IEP_ERROR_MISSING_ENTRY (-4)
#define IEP_ERROR_UNUSABLE (-12)
/* Module answers with a meaning for the host. */
#define IEP_ERROR_BUFFER_TOO_SMALL (-5)  /* the needed size is stored in the byte count */
#define IEP_ERROR_NOT_WRITABLE (-5)      /* IEP_SetMetadataList: the file cannot be opened for writing */
#define IEP_ERROR_METADATA_REFUSED (-13) /* IEP_SetMetadataList */

/* Format capability bits. */
#define IEP_CAP_SETTINGS_DIALOG 0x1u
#define IEP_CAP_MULTI_PAGE 0x2u
#define IEP_CAP_SIDECAR 0x20u
#define IEP_CAP_RAW_OUTPUT 0x400u
#define IEP_CAP_LAYERS 0x800u
#define IEP_CAP_PREMULTIPLIED 0x1000u

typedef struct IEP_FormatInfo {
    uint32_t capabilities;
    uint32_t formatId;
    char description[40];
    char shortName[8];
    char extension[12]; /* default extension, no dot */
} IEP_FormatInfo;
APL_CHECK_SIZE(IEP_FormatInfo, 68);
APL_CHECK_OFFSET(IEP_FormatInfo, description, 8);
APL_CHECK_OFFSET(IEP_FormatInfo, shortName, 48);
APL_CHECK_OFFSET(IEP_FormatInfo, extension, 56);

/* Every settings block starts with this header; the rest is the module's own. */
#define IEP_SETTINGS_ACCEPTED 0x1u /* set by the settings dialog: store the block */

typedef struct IEP_SettingsHeader {
    uint32_t length;
    uint32_t flags;
} IEP_SettingsHeader;
APL_CHECK_SIZE(IEP_SettingsHeader, 8);

/* JPEG settings; the host's thumbnail writer passes {36, 0, q, 2, 1, 85, 2, 0, 0}. */
#define IEP_JPEG_SUBSAMPLING_444 0
#define IEP_JPEG_SUBSAMPLING_422 1
#define IEP_JPEG_SUBSAMPLING_420 2
#define IEP_JPEG_DCT_ACCURATE 0
#define IEP_JPEG_DCT_FAST 1
#define IEP_JPEG_DCT_FLOAT 2

typedef struct IEP_JpegSettings {
    IEP_SettingsHeader header; /* length 36 */
    uint32_t quality;          /* 1..100 */
    uint32_t subsampling;      /* IEP_JPEG_SUBSAMPLING_* */
    uint32_t optimiseCoding;   /* non-zero: optimised Huffman tables */
    uint32_t thumbnailQuality; /* quality of an embedded EXIF thumbnail */
    uint32_t dctMethod;        /* IEP_JPEG_DCT_* */
    uint32_t reserved[2];
} IEP_JpegSettings;
APL_CHECK_SIZE(IEP_JpegSettings, 36);
APL_CHECK_OFFSET(IEP_JpegSettings, quality, 8);
APL_CHECK_OFFSET(IEP_JpegSettings, subsampling, 12);
APL_CHECK_OFFSET(IEP_JpegSettings, thumbnailQuality, 20);
APL_CHECK_OFFSET(IEP_JpegSettings, dctMethod, 24);

typedef struct IEP_PngSettings {
    IEP_SettingsHeader header; /* length 12 */
    uint32_t compressionLevel;
} IEP_PngSettings;
APL_CHECK_SIZE(IEP_PngSettings, 12);

typedef struct IEP_Target {
    uint32_t zero;
    uint32_t formatId;
    const void* path; /* UTF-16 for the W entries, UTF-8 for the others */
} IEP_Target;
APL_CHECK_SIZE(IEP_Target, 16);
APL_CHECK_OFFSET(IEP_Target, path, 8);

/* Buffer target: when *buffer is non-null the module writes at most *byteCount
 * bytes into it (IEP_ERROR_BUFFER_TOO_SMALL with the needed size stored in
 * *byteCount when it does not fit); when *buffer is null it allocates the block
 * with malloc and stores it there, and the caller frees it. Either way
 * *byteCount receives the encoded size. */
typedef struct IEP_BufferTarget {
    uint32_t zero;
    uint32_t formatId;
    const void* path; /* null for a buffer target */
    void** buffer;
    uint32_t* byteCount;
} IEP_BufferTarget;
APL_CHECK_SIZE(IEP_BufferTarget, 32);
APL_CHECK_OFFSET(IEP_BufferTarget, buffer, 16);
APL_CHECK_OFFSET(IEP_BufferTarget, byteCount, 24);

#define IEP_PAGE_METADATA 0x8u

typedef struct IEP_Page {
    uint32_t flags;
    uint32_t padding;
    const APL_BitmapInfoHeader* header; /* followed by its colour table */
    const void* bits;                   /* bottom-up rows */
    int32_t pixelFormat;                /* one of the codes IEP_GetValidPixelFormats accepted */
    uint32_t padding28;
    uint64_t zero32;
    uint64_t zero40;
    int32_t zero48;
    int32_t minusOne52;
    int32_t zero56;
    uint32_t padding60;
    const void* text64;
    uint64_t value72;
    const void* text80;
    APL_MetadataList* metadata; /* with IEP_PAGE_METADATA */
    int32_t alphaMeaningful;
    uint32_t padding100;
    const char* layerProperties; /* the system's own format only; null otherwise */
} IEP_Page;
APL_CHECK_SIZE(IEP_Page, 112);
APL_CHECK_OFFSET(IEP_Page, header, 8);
APL_CHECK_OFFSET(IEP_Page, bits, 16);
APL_CHECK_OFFSET(IEP_Page, pixelFormat, 24);
APL_CHECK_OFFSET(IEP_Page, minusOne52, 52);
APL_CHECK_OFFSET(IEP_Page, text64, 64);
APL_CHECK_OFFSET(IEP_Page, value72, 72);
APL_CHECK_OFFSET(IEP_Page, text80, 80);
APL_CHECK_OFFSET(IEP_Page, metadata, 88);
APL_CHECK_OFFSET(IEP_Page, alphaMeaningful, 96);
APL_CHECK_OFFSET(IEP_Page, layerProperties, 104);

typedef struct IEP_Progress {
    APL_ProgressFn progress; /* may be null: go on */
    void* context;
} IEP_Progress;
APL_CHECK_SIZE(IEP_Progress, 16);
APL_CHECK_OFFSET(IEP_Progress, context, 8);

#define IEP_PIXEL_FORMAT_CAPACITY 30

typedef APL_Init_t IEP_Init_t;
typedef APL_Free_t IEP_Free_t;
typedef APL_GetPlugInInfo_t IEP_GetPlugInInfo_t;
typedef APL_ShowPlugInDialog_t IEP_ShowPlugInDialog_t;
typedef APL_GetError_t IEP_GetError_t;
typedef APL_Help_t IEP_Help_t;
typedef APL_ErrorHandler_t IEP_ErrorHandler_t;
typedef APL_GetSupportedMetadata_t IEP_GetSupportedMetadata_t;
typedef APL_GetSupportedMetadata_t IEP_GetNativelySupportedMetadata_t;
typedef int32_t (*IEP_GetDefaultEncodeParams_t)(uint32_t formatId, uint32_t* size, void* settings);
typedef int32_t (*IEP_ShowEncodeParamsDialog_t)(uint32_t formatId, void* parent, void* settings);
typedef int32_t (*IEP_GetValidPixelFormats_t)(uint32_t formatId, const void* settings, uint32_t* count,
                                              int32_t* codes);
typedef int32_t (*IEP_ImageEncode_t)(const IEP_Target* target, const void* settings, uint32_t* pair,
                                     const IEP_Page* page, const IEP_Progress* progress);
typedef IEP_ImageEncode_t IEP_ImageEncodeW_t;
typedef int32_t (*IEP_ImageEncodeToBuffer_t)(const IEP_BufferTarget* target, const void* settings, uint32_t* pair,
                                             const IEP_Page* page, const IEP_Progress* progress);
typedef IEP_ImageEncodeToBuffer_t IEP_ImageEncodeToBufferW_t;
typedef int32_t (*IEP_ImageEncodeStart_t)(int32_t one, const IEP_Target* target, uint32_t* pair, void** encoder);
typedef IEP_ImageEncodeStart_t IEP_ImageEncodeStartW_t;
typedef int32_t (*IEP_ImageEncodePage_t)(void* encoder, int32_t page, const void* settings, const IEP_Page* record,
                                         const IEP_Progress* progress);
typedef IEP_ImageEncodePage_t IEP_ImageEncodePageW_t;
typedef int32_t (*IEP_ImageEncodeFinish_t)(void* encoder, const IEP_Progress* progress);
typedef int32_t (*IEP_SetMetadataList_t)(const char* path, uint32_t value, APL_MetadataList* list,
                                         const IEP_Progress* progress);
typedef int32_t (*IEP_SetMetadataListW_t)(const char16_t* path, uint32_t value, APL_MetadataList* list,
                                          const IEP_Progress* progress);
typedef int32_t (*IEP_SetEncodingInfo_t)(const void* renderParams);

#endif
