/* The decoder contract (entry prefix IDP_, kind bit 4): open a source, describe
 * the image and its pages, decode a page in one call or step by step, and hand
 * out metadata and the embedded colour profile. */
#ifndef KORVANE_PLUGINS_CONTRACT_APLDECODER_H
#define KORVANE_PLUGINS_CONTRACT_APLDECODER_H

#include "plugins/host/contract/AplCommon.h"

/* Host wrapper answers (a module's own failures pass through unchanged). */
#define IDP_ERROR_BAD_STEP (-2)       /* a step rectangle outside the page, or an unknown order */
#define IDP_ERROR_MISSING_ENTRY (-4)
#define IDP_ERROR_QUARANTINED (-7)
#define IDP_ERROR_DECODE_DETAIL (-11) /* passed on to the caller unchanged */
#define IDP_ERROR_OPEN_CRASHED (-12)
#define IDP_ERROR_UNUSABLE (-14)

/* Format record capability bits. */
#define IDP_CAP_FILE_LIST_FLAG 0x1u
#define IDP_CAP_OWN_VIEW 0x2u
#define IDP_CAP_MEDIA_A 0x4u
#define IDP_CAP_MEDIA_B 0x8u
#define IDP_CAP_RAW 0x20u

/* Decoder (and archive) format record, 88 bytes. */
typedef struct IDP_FormatInfo {
    uint32_t capabilities;
    uint32_t formatId;
    char description[40];  /* open-file filter text */
    char shortName[8];
    const char* extensions; /* "jpg\0jpeg\0\0": no dots, ended by an empty string */
    char extra[8];         /* cached, not read by the host */
    uint32_t colour;       /* file list tint, 0xFFFFFFFF = none */
    uint32_t value76;      /* cached, not read by the host */
    const char* text;      /* cached, may be null */
} IDP_FormatInfo;
APL_CHECK_SIZE(IDP_FormatInfo, 88);
APL_CHECK_OFFSET(IDP_FormatInfo, formatId, 4);
APL_CHECK_OFFSET(IDP_FormatInfo, description, 8);
APL_CHECK_OFFSET(IDP_FormatInfo, shortName, 48);
APL_CHECK_OFFSET(IDP_FormatInfo, extensions, 56);
APL_CHECK_OFFSET(IDP_FormatInfo, extra, 64);
APL_CHECK_OFFSET(IDP_FormatInfo, colour, 72);
APL_CHECK_OFFSET(IDP_FormatInfo, value76, 76);
APL_CHECK_OFFSET(IDP_FormatInfo, text, 80);

/* The host's copy of a format record with the metadata kinds the format supports. */
typedef struct IDP_FormatInfoS {
    IDP_FormatInfo record;
    APL_Guid* kinds;
    uint32_t kindCount;
    uint32_t padding;
} IDP_FormatInfoS;
APL_CHECK_SIZE(IDP_FormatInfoS, 104);
APL_CHECK_OFFSET(IDP_FormatInfoS, kinds, 88);
APL_CHECK_OFFSET(IDP_FormatInfoS, kindCount, 96);

/* Answers non-zero when at least `wanted` bytes are available; stores the count. */
typedef int32_t (*IDP_AvailabilityFn)(void* context, uint32_t wanted, uint32_t* available, void* reserved);

#define IDP_SOURCE_NOT_A_FILE 0x1u

typedef struct IDP_Source {
    uint32_t flags;
    uint32_t padding;
    const void* name;   /* UTF-16 for IDP_OpenImageW, UTF-8 for IDP_OpenImage; may be null */
    const void* data;   /* valid until IDP_CloseImage */
    uint32_t size;
    uint32_t padding2;
    IDP_AvailabilityFn available;
    void* context;
} IDP_Source;
APL_CHECK_SIZE(IDP_Source, 48);
APL_CHECK_OFFSET(IDP_Source, name, 8);
APL_CHECK_OFFSET(IDP_Source, data, 16);
APL_CHECK_OFFSET(IDP_Source, size, 24);
APL_CHECK_OFFSET(IDP_Source, available, 32);
APL_CHECK_OFFSET(IDP_Source, context, 40);

#define IDP_IMAGE_MULTI_PAGE 0x1u
#define IDP_IMAGE_ANIMATION 0x2u
#define IDP_IMAGE_KIND_LIST 0x40u

typedef struct IDP_ImageInfo {
    uint32_t flags;
    uint32_t formatId;
    uint8_t facts[16];  /* kept by the host */
    int32_t pageCount;
    int32_t kindCount;
    APL_Guid* kinds;    /* malloc'd; the host frees it when IDP_IMAGE_KIND_LIST stays set */
} IDP_ImageInfo;
APL_CHECK_SIZE(IDP_ImageInfo, 40);
APL_CHECK_OFFSET(IDP_ImageInfo, facts, 8);
APL_CHECK_OFFSET(IDP_ImageInfo, pageCount, 24);
APL_CHECK_OFFSET(IDP_ImageInfo, kindCount, 28);
APL_CHECK_OFFSET(IDP_ImageInfo, kinds, 32);

#define IDP_PAGE_GREY 0x2u
#define IDP_PAGE_ONE_CALL_ONLY 0x10u
#define IDP_PAGE_KIND_LIST 0x800u

typedef struct IDP_PageInfo {
    uint32_t flags;
    int32_t width;
    int32_t height;
    uint32_t bitsPerSample;
    uint32_t samplesPerPixel;
    uint32_t frameDelay; /* animation frames, milliseconds; 0 means 100 */
    uint8_t facts[40];   /* kept whole by the host */
    int32_t kindCount;
    uint32_t padding;
    APL_Guid* kinds;     /* malloc'd; the host frees it when IDP_PAGE_KIND_LIST is set */
} IDP_PageInfo;
APL_CHECK_SIZE(IDP_PageInfo, 80);
APL_CHECK_OFFSET(IDP_PageInfo, width, 4);
APL_CHECK_OFFSET(IDP_PageInfo, height, 8);
APL_CHECK_OFFSET(IDP_PageInfo, bitsPerSample, 12);
APL_CHECK_OFFSET(IDP_PageInfo, samplesPerPixel, 16);
APL_CHECK_OFFSET(IDP_PageInfo, frameDelay, 20);
APL_CHECK_OFFSET(IDP_PageInfo, kindCount, 64);
APL_CHECK_OFFSET(IDP_PageInfo, kinds, 72);

#define IDP_OPTION_16_BITS 0x2u
#define IDP_OPTION_KEEP_ALPHA 0x4u
#define IDP_OPTION_EXTRA 0x8u

/* Decode modes at IDP_DecodeParams.mode. */
#define IDP_MODE_BOX_FIT 0
#define IDP_MODE_NORMAL 1
#define IDP_MODE_DEVELOP 2
#define IDP_MODE_EMBEDDED_THUMBNAIL 3
#define IDP_MODE_RAW_PREVIEW 4
#define IDP_MODE_RAW_INFORMATION 5
#define IDP_MODE_VIEW_SWITCH 6

typedef struct IDP_DecodeParams {
    uint32_t options;
    int32_t page;
    uint8_t zero8[16];
    int32_t wantedWidth;
    int32_t wantedHeight;
    int32_t mode;
    uint32_t zero36;
    APL_ProgressFn progress; /* may be null; answers 0 to stop */
    void* progressContext;
    const char16_t* parameterText; /* the picture's parameter text, or null */
} IDP_DecodeParams;
APL_CHECK_SIZE(IDP_DecodeParams, 64);
APL_CHECK_OFFSET(IDP_DecodeParams, page, 4);
APL_CHECK_OFFSET(IDP_DecodeParams, wantedWidth, 24);
APL_CHECK_OFFSET(IDP_DecodeParams, wantedHeight, 28);
APL_CHECK_OFFSET(IDP_DecodeParams, mode, 32);
APL_CHECK_OFFSET(IDP_DecodeParams, progress, 40);
APL_CHECK_OFFSET(IDP_DecodeParams, progressContext, 48);
APL_CHECK_OFFSET(IDP_DecodeParams, parameterText, 56);

#define IDP_RESULT_RAW_INFO 0x1u
#define IDP_RESULT_FROM_PREVIEW 0x2u
#define IDP_RESULT_PREMULTIPLIED 0x10u

typedef struct IDP_DecodeResult {
    uint32_t flags;
    uint32_t padding;
    void* dib;       /* malloc'd packed bitmap, freed by the host */
    void* metafile;  /* vector pages; null from every decoder of this system */
    uint8_t unread[16];
    const struct IDP_RawInfo* rawInfo; /* module-owned; the host copies it */
} IDP_DecodeResult;
APL_CHECK_SIZE(IDP_DecodeResult, 48);
APL_CHECK_OFFSET(IDP_DecodeResult, dib, 8);
APL_CHECK_OFFSET(IDP_DecodeResult, metafile, 16);
APL_CHECK_OFFSET(IDP_DecodeResult, rawInfo, 40);

#define IDP_RAW_DEVELOP_TEXT 0x1u
#define IDP_RAW_FACTORS 0x2u
#define IDP_RAW_VALUES8 0x4u
#define IDP_RAW_CAMERA 0x8u
#define IDP_RAW_VALUES2 0x10u
#define IDP_RAW_VALUES4 0x20u
#define IDP_RAW_RENDER_PARAMS 0x40u
#define IDP_RAW_VALUES64 0x80u

/* Camera-raw information block attached to a one-call result. */
typedef struct IDP_RawInfo {
    uint32_t flags;
    uint32_t padding;
    const char16_t* developText;
    float factors[4];
    uint8_t reserved32[192];
    uint32_t values8[8];
    uint32_t values5[5];
    char16_t make[255];
    char16_t model[255];
    char16_t sourcePath[272];
    uint32_t value1840;
    uint32_t padding1844;
    uint32_t values2[2];
    uint32_t values4[4];
    uint8_t reserved1872[48];
    const void* renderParams;
    uint64_t values64[4];
} IDP_RawInfo;
APL_CHECK_OFFSET(IDP_RawInfo, developText, 8);
APL_CHECK_OFFSET(IDP_RawInfo, factors, 16);
APL_CHECK_OFFSET(IDP_RawInfo, values8, 224);
APL_CHECK_OFFSET(IDP_RawInfo, values5, 256);
APL_CHECK_OFFSET(IDP_RawInfo, make, 276);
APL_CHECK_OFFSET(IDP_RawInfo, model, 786);
APL_CHECK_OFFSET(IDP_RawInfo, sourcePath, 1296);
APL_CHECK_OFFSET(IDP_RawInfo, value1840, 1840);
APL_CHECK_OFFSET(IDP_RawInfo, values2, 1848);
APL_CHECK_OFFSET(IDP_RawInfo, values4, 1856);
APL_CHECK_OFFSET(IDP_RawInfo, renderParams, 1920);
APL_CHECK_OFFSET(IDP_RawInfo, values64, 1928);
APL_CHECK_SIZE(IDP_RawInfo, 1960);

/* Delivery orders of a step-wise decode. */
#define IDP_DELIVER_ROWS_DOWN 1u
#define IDP_DELIVER_ROWS_UP 2u
#define IDP_DELIVER_COLUMNS_RIGHT 4u
#define IDP_DELIVER_COLUMNS_LEFT 8u
#define IDP_DELIVER_ROWS_ANY 16u

typedef struct IDP_StartInfo {
    uint32_t delivery;
    uint8_t unread[16];
    int32_t width;
    int32_t height;
    int32_t bitsPerPixel;
    int32_t colourCount;
    APL_RgbQuad palette[256];
} IDP_StartInfo;
APL_CHECK_SIZE(IDP_StartInfo, 1060);
APL_CHECK_OFFSET(IDP_StartInfo, width, 20);
APL_CHECK_OFFSET(IDP_StartInfo, height, 24);
APL_CHECK_OFFSET(IDP_StartInfo, bitsPerPixel, 28);
APL_CHECK_OFFSET(IDP_StartInfo, colourCount, 32);
APL_CHECK_OFFSET(IDP_StartInfo, palette, 36);

typedef struct IDP_Step {
    uint32_t unread;
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    uint32_t padding;
    const void* pixels; /* one row (or column); stride ((bpp * w + 31) / 32) * 4 */
    uint32_t done;
    uint32_t total;     /* done == total: the page is complete */
    uint32_t done2;
    uint32_t total2;
} IDP_Step;
APL_CHECK_SIZE(IDP_Step, 48);
APL_CHECK_OFFSET(IDP_Step, left, 4);
APL_CHECK_OFFSET(IDP_Step, bottom, 16);
APL_CHECK_OFFSET(IDP_Step, pixels, 24);
APL_CHECK_OFFSET(IDP_Step, done, 32);
APL_CHECK_OFFSET(IDP_Step, total, 36);
APL_CHECK_OFFSET(IDP_Step, done2, 40);
APL_CHECK_OFFSET(IDP_Step, total2, 44);

typedef struct IDP_ProfileRequest {
    uint32_t zero0;
    uint32_t padding;
    const void* path; /* UTF-16 for the W entry, UTF-8 for the other */
    uint32_t zero16;
    uint32_t padding2;
} IDP_ProfileRequest;
APL_CHECK_SIZE(IDP_ProfileRequest, 24);
APL_CHECK_OFFSET(IDP_ProfileRequest, path, 8);
APL_CHECK_OFFSET(IDP_ProfileRequest, zero16, 16);

typedef struct IDP_ViewRecord {
    uint32_t one;
    uint32_t formatId;
    void* parent;
    void* view; /* out */
} IDP_ViewRecord;
APL_CHECK_SIZE(IDP_ViewRecord, 24);
APL_CHECK_OFFSET(IDP_ViewRecord, parent, 8);
APL_CHECK_OFFSET(IDP_ViewRecord, view, 16);

/* Entry types, named after the entries. */
typedef APL_Init_t IDP_Init_t;
typedef APL_Free_t IDP_Free_t;
typedef APL_GetPlugInInfo_t IDP_GetPlugInInfo_t;
typedef APL_ShowPlugInDialog_t IDP_ShowPlugInDialog_t;
typedef APL_GetError_t IDP_GetError_t;
typedef APL_Help_t IDP_Help_t;
typedef APL_ErrorHandler_t IDP_ErrorHandler_t;
typedef APL_GetSupportedMetadata_t IDP_GetSupportedMetadata_t;
typedef int32_t (*IDP_OpenImage_t)(const IDP_Source* source, void** image);
typedef int32_t (*IDP_OpenImageW_t)(const IDP_Source* source, void** image);
typedef int32_t (*IDP_CloseImage_t)(void* image);
typedef int32_t (*IDP_GetImageInfo_t)(void* image, IDP_ImageInfo* info);
typedef int32_t (*IDP_GetPageInfo_t)(void* image, int32_t page, IDP_PageInfo* info);
typedef int32_t (*IDP_IsAutoRotated_t)(void* image);
typedef int32_t (*IDP_GetRAWRotateInfo_t)(void* image, int32_t* degrees, uint64_t* value);
typedef int32_t (*IDP_PageDecode_t)(void* image, const IDP_DecodeParams* params, IDP_DecodeResult* result);
typedef int32_t (*IDP_PageDecodeStart_t)(void* image, const IDP_DecodeParams* params, IDP_StartInfo* start);
typedef int32_t (*IDP_PageDecodeStep_t)(void* image, IDP_Step* step);
typedef int32_t (*IDP_PageDecodeStop_t)(void* image);
typedef int32_t (*IDP_GetMetadataList_t)(void* image, int32_t page, int32_t kindCount, const APL_Guid* kinds,
                                         APL_MetadataList* list);
typedef int32_t (*IDP_GetColorProfile_t)(void* image, IDP_ProfileRequest* request);
typedef int32_t (*IDP_GetColorProfileW_t)(void* image, IDP_ProfileRequest* request);
typedef int32_t (*IDP_CreateView_t)(IDP_ViewRecord* view);
typedef int32_t (*IDP_PreTranslateMessage_t)(void* view, void* message);

#endif
