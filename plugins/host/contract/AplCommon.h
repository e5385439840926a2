/* Records, kinds and codes that every kind of plug-in module shares with the host.
 *
 * A plug-in module (".apl") is an ELF shared object built apart from the host, so
 * these headers are plain C with fixed-width types only, and every size and offset
 * that the two sides rely on is checked at compile time. Texts are UTF-8 unless a
 * field says UTF-16 ("wide"); window handles and global blocks are plain pointers;
 * a block handed to the other side is allocated with malloc and freed with free. */
#ifndef KORVANE_PLUGINS_CONTRACT_APLCOMMON_H
#define KORVANE_PLUGINS_CONTRACT_APLCOMMON_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define APL_STATIC_ASSERT(condition, text) static_assert(condition, text)
#define APL_EXTERN_C extern "C"
#else
#include <stdbool.h>
#include <uchar.h>
#define APL_STATIC_ASSERT(condition, text) _Static_assert(condition, text)
#define APL_EXTERN_C
#endif

#define APL_CHECK_SIZE(type, size) APL_STATIC_ASSERT(sizeof(type) == (size), #type " size")
#define APL_CHECK_OFFSET(type, field, offset) \
    APL_STATIC_ASSERT(offsetof(type, field) == (offset), #type "." #field " offset")

/* A module marks each entry it exports with APL_ENTRY; everything else stays hidden. */
#define APL_ENTRY APL_EXTERN_C __attribute__((visibility("default")))

/* Results: 0 success, negative failure. A module's own codes lie at or below
 * APL_OWN_ERROR_FIRST and have texts through its kind's GetError entry. */
#define APL_OK 0
#define APL_FAILED (-1)
#define APL_OWN_ERROR_FIRST (-1000)

/* Kind bits of a module; each kind has its own entry prefix. */
#define APL_KIND_ARCHIVE 1u  /* AMP_ */
#define APL_KIND_CAMERA 2u   /* DCP_ */
#define APL_KIND_DECODER 4u  /* IDP_ */
#define APL_KIND_ENCODER 8u  /* IEP_ */
#define APL_KIND_COMMAND 16u /* CXP_ */
#define APL_KIND_PANE 32u    /* PXP_ */

/* Outcome bits of a kind's ErrorHandler entry after a crash inside the module. */
#define APL_CRASH_REPORT 1
#define APL_CRASH_DISABLE_ALWAYS 2
#define APL_CRASH_DISABLE_THIS_RUN 4

/* Format identifier: up to four ASCII characters in memory order, NUL-padded. */
#define APL_FORMAT_ID(a, b, c, d) \
    ((uint32_t)(uint8_t)(a) | ((uint32_t)(uint8_t)(b) << 8) | ((uint32_t)(uint8_t)(c) << 16) | \
     ((uint32_t)(uint8_t)(d) << 24))
#define APL_FORMAT_NONE 1u

typedef struct APL_Guid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
} APL_Guid;
APL_CHECK_SIZE(APL_Guid, 16);

/* Metadata kinds (the kinds of the metadata model's items). */
static const APL_Guid APL_KIND_EXIF = {0x51493775, 0xA5B1, 0x4CA7, {0xBB, 0x31, 0x7C, 0x46, 0x85, 0x6D, 0x35, 0xB9}};
static const APL_Guid APL_KIND_IPTC = {0x0FE63733, 0x3850, 0x4A82, {0x82, 0x59, 0x3D, 0x71, 0x76, 0xD8, 0x5D, 0xEA}};
static const APL_Guid APL_KIND_OWN = {0xA9FA7EA2, 0xC613, 0x42F3, {0x88, 0x45, 0xD1, 0x5B, 0x96, 0x45, 0x40, 0x15}};
static const APL_Guid APL_KIND_COMMENT = {0x1FA6DDAE, 0x02FF, 0x4E86, {0x9D, 0xAA, 0x64, 0xB7, 0xE4, 0x25, 0x33, 0x39}};
static const APL_Guid APL_KIND_XMP = {0x3B66F00F, 0x4AD0, 0x11D9, {0xB0, 0x8F, 0x00, 0xE0, 0x18, 0x76, 0x3F, 0x3C}};
static const APL_Guid APL_KIND_MAKERNOTE_OFFSET = {0x6775C521, 0x6BFB, 0x426A, {0xA0, 0xA9, 0x3C, 0xBF, 0xB7, 0x46, 0x40, 0x89}};
static const APL_Guid APL_KIND_ICC_PROFILE = {0x5374B17D, 0xFDBE, 0x4355, {0x82, 0xCB, 0xBA, 0x0D, 0x9A, 0x85, 0xEC, 0x4F}};
static const APL_Guid APL_KIND_AUDIO = {0x71E96A15, 0x9A0D, 0x400A, {0x90, 0xDA, 0x32, 0x35, 0x1F, 0xC2, 0x0C, 0x82}};
static const APL_Guid APL_KIND_MEDIA = {0x304286F5, 0xB866, 0x43C8, {0xA3, 0x5C, 0x4C, 0x13, 0x09, 0xC8, 0xE0, 0xFD}};
static const APL_Guid APL_KIND_NESTED_LIST = {0x5BE48C5C, 0xC927, 0x4C9E, {0xB6, 0x7B, 0x3F, 0xBA, 0xC1, 0x9C, 0xA4, 0x60}};
static const APL_Guid APL_KIND_LAYER_PROPERTIES = {0x0CC3BF24, 0x0281, 0x11DB, {0x96, 0x2A, 0x00, 0xE0, 0x81, 0x61, 0x16, 0x5F}};

/* The metadata model's list object (metadata::MD_MetadataList); opaque here. */
typedef struct APL_MetadataList APL_MetadataList;

/* 100 ns intervals since 1601-01-01 UTC, as two halves. */
typedef struct APL_FileTime {
    uint32_t low;
    uint32_t high;
} APL_FileTime;
APL_CHECK_SIZE(APL_FileTime, 8);

/* Header of a packed device-independent bitmap: header, colour table, then
 * bottom-up rows of 4-byte stride when the height is positive. */
typedef struct APL_BitmapInfoHeader {
    uint32_t size; /* 40 */
    int32_t width;
    int32_t height;
    uint16_t planes;
    uint16_t bitCount;
    uint32_t compression; /* 0: uncompressed */
    uint32_t sizeImage;
    int32_t xPixelsPerMeter;
    int32_t yPixelsPerMeter;
    uint32_t coloursUsed;
    uint32_t coloursImportant;
} APL_BitmapInfoHeader;
APL_CHECK_SIZE(APL_BitmapInfoHeader, 40);
APL_CHECK_OFFSET(APL_BitmapInfoHeader, bitCount, 14);
APL_CHECK_OFFSET(APL_BitmapInfoHeader, coloursUsed, 32);

typedef struct APL_RgbQuad {
    uint8_t blue;
    uint8_t green;
    uint8_t red;
    uint8_t reserved;
} APL_RgbQuad;
APL_CHECK_SIZE(APL_RgbQuad, 4);

/* Pixel format codes: bits per sample | 32 colour | 64 grey | 128 palette | 256 alpha. */
#define APL_PIXELS_BGR555 37
#define APL_PIXELS_BGR24 40
#define APL_PIXELS_BGRA32 296
#define APL_PIXELS_RGBA64 48
#define APL_PIXELS_GREY16 80
#define APL_PIXELS_GREY1 65
#define APL_PIXELS_GREY4 68
#define APL_PIXELS_GREY8 72
#define APL_PIXELS_PALETTE1 129
#define APL_PIXELS_PALETTE4 132
#define APL_PIXELS_PALETTE8 136

/* Progress: called with (context, work done, work in total); 0 asks to stop. */
typedef int32_t (*APL_ProgressFn)(void* context, int32_t done, uint32_t total);

/* The self-description that a module's GetPlugInInfo entry points at (every kind
 * but the pane kind). The record and everything hanging from it stay the module's. */
typedef struct APL_PlugInInfo {
    uint32_t word0; /* cached, not read by the host */
    uint32_t word1; /* cached, not read by the host */
    char name[40];
    int32_t iconIndex;
    int32_t recordCount;
    void* records; /* recordCount kind records of the kind's record size */
} APL_PlugInInfo;
APL_CHECK_SIZE(APL_PlugInInfo, 64);
APL_CHECK_OFFSET(APL_PlugInInfo, name, 8);
APL_CHECK_OFFSET(APL_PlugInInfo, iconIndex, 48);
APL_CHECK_OFFSET(APL_PlugInInfo, recordCount, 52);
APL_CHECK_OFFSET(APL_PlugInInfo, records, 56);

typedef struct APL_PaneInfo {
    uint32_t size; /* 72 */
    uint32_t words[2];
    char name[40];
    int32_t iconIndex;
    int32_t paneCount;
    uint32_t padding;
    void** panes; /* each pane record begins with its own length as a 32-bit word */
} APL_PaneInfo;
APL_CHECK_SIZE(APL_PaneInfo, 72);
APL_CHECK_OFFSET(APL_PaneInfo, name, 12);
APL_CHECK_OFFSET(APL_PaneInfo, iconIndex, 52);
APL_CHECK_OFFSET(APL_PaneInfo, paneCount, 56);
APL_CHECK_OFFSET(APL_PaneInfo, panes, 64);

/* Kind record sizes of the kinds whose records the host keeps as bytes. */
#define APL_CAMERA_RECORD_SIZE 52
#define APL_COMMAND_RECORD_SIZE 276
#define APL_COMMAND_RECORD_SHORT_SIZE 236 /* without the extended part (flag bit 0 clear) */

/* Entries every kind has, named <prefix>_Init and so on. */
struct APL_HostRecord;
typedef int32_t (*APL_Init_t)(const struct APL_HostRecord* host);
typedef int32_t (*APL_Free_t)(void);
typedef int32_t (*APL_GetPlugInInfo_t)(void** info); /* APL_PlugInInfo** or APL_PaneInfo** */
typedef int32_t (*APL_ShowPlugInDialog_t)(void* parent);
typedef int32_t (*APL_GetError_t)(int32_t code, char* text, int32_t capacity);
typedef int32_t (*APL_Help_t)(void* parent, int32_t a, int32_t b);
typedef int32_t (*APL_ErrorHandler_t)(int32_t* quiet);
typedef int32_t (*APL_GetSupportedMetadata_t)(uint32_t formatId, uint32_t* count, const APL_Guid** kinds);

#endif
