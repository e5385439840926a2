/* The archive contract (entry prefix AMP_, kind bit 1): open a container, list its
 * members, extract one in one call or step by step, create it, add, delete and
 * rename members. Its format records are decoder format records (IDP_FormatInfo). */
#ifndef KORVANE_PLUGINS_CONTRACT_APLARCHIVE_H
#define KORVANE_PLUGINS_CONTRACT_APLARCHIVE_H

#include "plugins/host/contract/AplCommon.h"
#include "plugins/host/contract/AplDecoder.h"

typedef IDP_FormatInfo AMP_FormatInfo;

/* Host wrapper answers. */
#define AMP_ERROR_MISSING_ENTRY (-7)
#define AMP_ERROR_UNUSABLE (-12)
/* Module answers with a meaning for the host. */
#define AMP_ERROR_SETTINGS_SIZE (-5)     /* AMP_GetDefaultAddParams with a null block */
#define AMP_ERROR_PASSWORD (-6)          /* a password is needed or was wrong */
#define AMP_ERROR_NO_PASSWORD (-9)       /* the user gave none */
#define AMP_ERROR_PASSWORD_REQUEST (-13) /* a password callback asked without a reason */

/* Password callback flags. */
#define AMP_PASSWORD_FOR_ARCHIVE 0x1u
#define AMP_PASSWORD_FOR_TEXT 0x4u
#define AMP_PASSWORD_REMEMBERED 0x8u
#define AMP_PASSWORD_FORGET 0x10u

/* Fills `buffer` with at most capacity - 1 bytes of a password: 0, or -9 when none. */
typedef int32_t (*AMP_PasswordFn)(void* context, uint32_t flags, const char* text, int32_t capacity, char* buffer);

typedef struct AMP_Open {
    uint32_t flags;
    uint32_t padding;
    const char* path;
    AMP_PasswordFn password; /* may be null */
    void* context;
} AMP_Open;
APL_CHECK_SIZE(AMP_Open, 32);
APL_CHECK_OFFSET(AMP_Open, path, 8);
APL_CHECK_OFFSET(AMP_Open, password, 16);
APL_CHECK_OFFSET(AMP_Open, context, 24);

#define AMP_MEMBER_FOLDER 0x1u /* set by the host in its copy */

/* A member; paths use backslashes between folders. */
typedef struct AMP_FileInfo {
    uint32_t flags;
    uint8_t facts4[48];
    uint32_t size;
    APL_FileTime time; /* last write, UTC */
    char path[260];
    uint8_t facts324[44];
} AMP_FileInfo;
APL_CHECK_SIZE(AMP_FileInfo, 368);
APL_CHECK_OFFSET(AMP_FileInfo, facts4, 4);
APL_CHECK_OFFSET(AMP_FileInfo, size, 52);
APL_CHECK_OFFSET(AMP_FileInfo, time, 56);
APL_CHECK_OFFSET(AMP_FileInfo, path, 64);
APL_CHECK_OFFSET(AMP_FileInfo, facts324, 324);

typedef struct AMP_ArchiveInfo {
    uint32_t unread;
    uint32_t count;
    AMP_FileInfo* members; /* the module's */
    uint64_t reserved16;
} AMP_ArchiveInfo;
APL_CHECK_SIZE(AMP_ArchiveInfo, 24);
APL_CHECK_OFFSET(AMP_ArchiveInfo, count, 4);
APL_CHECK_OFFSET(AMP_ArchiveInfo, members, 8);

typedef struct AMP_Output {
    uint8_t zero0[16];
    void* destination; /* at least the member's size */
    uint8_t zero24[16];
} AMP_Output;
APL_CHECK_SIZE(AMP_Output, 40);
APL_CHECK_OFFSET(AMP_Output, destination, 16);

typedef struct AMP_Step {
    uint32_t unread;
    uint32_t written; /* bytes of the member in the destination so far */
} AMP_Step;
APL_CHECK_SIZE(AMP_Step, 8);
APL_CHECK_OFFSET(AMP_Step, written, 4);

typedef struct AMP_Create {
    uint64_t zero0;
    const char* path;
    uint32_t formatId;
    uint8_t zero20[20];
} AMP_Create;
APL_CHECK_SIZE(AMP_Create, 40);
APL_CHECK_OFFSET(AMP_Create, path, 8);
APL_CHECK_OFFSET(AMP_Create, formatId, 16);

typedef struct AMP_Add {
    uint32_t zero;
    uint32_t padding;
    const char* const* paths; /* null-terminated */
    const char* const* names; /* names inside the archive, same order */
    APL_ProgressFn progress;
    void* context;
} AMP_Add;
APL_CHECK_SIZE(AMP_Add, 40);
APL_CHECK_OFFSET(AMP_Add, paths, 8);
APL_CHECK_OFFSET(AMP_Add, names, 16);
APL_CHECK_OFFSET(AMP_Add, progress, 24);
APL_CHECK_OFFSET(AMP_Add, context, 32);

typedef struct AMP_Delete {
    uint32_t unread;
    uint32_t count;
    const AMP_FileInfo* const* members;
} AMP_Delete;
APL_CHECK_SIZE(AMP_Delete, 16);
APL_CHECK_OFFSET(AMP_Delete, count, 4);
APL_CHECK_OFFSET(AMP_Delete, members, 8);

typedef struct AMP_Rename {
    uint32_t zero;
    uint32_t count;
    const AMP_FileInfo* const* members;
    const char* newPaths; /* count NUL-terminated paths one after the other */
    uint64_t value;
} AMP_Rename;
APL_CHECK_SIZE(AMP_Rename, 32);
APL_CHECK_OFFSET(AMP_Rename, members, 8);
APL_CHECK_OFFSET(AMP_Rename, newPaths, 16);
APL_CHECK_OFFSET(AMP_Rename, value, 24);

#define AMP_CLOSE_BLOCK_SIZE 24

typedef APL_Init_t AMP_Init_t;
typedef APL_Free_t AMP_Free_t;
typedef APL_GetPlugInInfo_t AMP_GetPlugInInfo_t;
typedef APL_ShowPlugInDialog_t AMP_ShowPlugInDialog_t;
typedef APL_GetError_t AMP_GetError_t;
typedef APL_Help_t AMP_Help_t;
typedef APL_ErrorHandler_t AMP_ErrorHandler_t;
typedef int32_t (*AMP_OpenArchive_t)(const AMP_Open* open, void** archive);
typedef int32_t (*AMP_CloseArchive_t)(void* archive, void* block24);
typedef int32_t (*AMP_GetArchiveInfo_t)(void* archive, AMP_ArchiveInfo* info);
typedef int32_t (*AMP_FileDecode_t)(void* archive, const AMP_FileInfo* member, AMP_Output* output);
typedef int32_t (*AMP_FileDecodeStart_t)(void* archive, void** extraction, const AMP_FileInfo* member,
                                         AMP_Output* output);
typedef int32_t (*AMP_FileDecodeStep_t)(void* extraction, AMP_Step* step);
typedef int32_t (*AMP_FileDecodeStop_t)(void* extraction);
typedef int32_t (*AMP_CreateArchive_t)(const AMP_Create* create, void** archive);
typedef int32_t (*AMP_AddFiles_t)(void* archive, const void* settings, const AMP_Add* add, uint64_t* value);
typedef int32_t (*AMP_DeleteFiles_t)(void* archive, const AMP_Delete* request);
typedef int32_t (*AMP_RenameFiles_t)(void* archive, const AMP_Rename* request);
typedef int32_t (*AMP_GetDefaultAddParams_t)(uint32_t formatId, uint32_t* size, void* settings);
typedef int32_t (*AMP_ShowAddParamsDialog_t)(uint32_t formatId, void* parent, void* settings);

#endif
