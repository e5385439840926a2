/* The camera (DCP_, kind bit 2), command (CXP_, kind bit 16) and pane (PXP_,
 * kind bit 32) contracts. The host keeps their kind records as bytes; the
 * service tables of the invoke and pane start records belong to the features
 * that offer them. */
#ifndef KORVANE_PLUGINS_CONTRACT_APLOTHERKINDS_H
#define KORVANE_PLUGINS_CONTRACT_APLOTHERKINDS_H

#include "plugins/host/contract/AplCommon.h"

/* Host wrapper answers. */
#define DCP_ERROR_MISSING_ENTRY (-2)
#define DCP_ERROR_UNUSABLE (-7)
#define CXP_ERROR_MISSING_ENTRY (-4)
#define CXP_ERROR_UNUSABLE (-11)
#define PXP_ERROR_MISSING_ENTRY (-4)
#define PXP_ERROR_UNUSABLE (-6)

/* The host services offered to commands and panes. */
#define APL_SERVICES_OFFERED 0x1FFFu

typedef struct DCP_DirInfo {
    uint32_t unread;
    uint32_t count;
    const uint32_t* ids;
    const uint8_t* entries; /* count entries of DCP_FILE_ENTRY_SIZE bytes; the size (u32) at 16 */
} DCP_DirInfo;
APL_CHECK_SIZE(DCP_DirInfo, 24);
APL_CHECK_OFFSET(DCP_DirInfo, ids, 8);
APL_CHECK_OFFSET(DCP_DirInfo, entries, 16);
#define DCP_FILE_ENTRY_SIZE 72
#define DCP_FILE_ENTRY_SIZE_OFFSET 16
#define DCP_FILE_INFO_THUMBNAIL_OFFSET 64 /* malloc'd packed bitmap, or null */

typedef struct DCP_Transfer {
    uint32_t zero;
    uint32_t padding;
    void* destination; /* as large as the file */
    APL_ProgressFn progress;
    void* context;
} DCP_Transfer;
APL_CHECK_SIZE(DCP_Transfer, 32);
APL_CHECK_OFFSET(DCP_Transfer, destination, 8);
APL_CHECK_OFFSET(DCP_Transfer, progress, 16);
APL_CHECK_OFFSET(DCP_Transfer, context, 24);

#define CXP_COMMAND_EXTENDED 0x1u

typedef struct CXP_Command {
    uint32_t flags;
    uint8_t description[228];
    uint32_t value;
    char text[36];       /* extended part */
    uint32_t placement;  /* extended part */
} CXP_Command;
APL_CHECK_SIZE(CXP_Command, APL_COMMAND_RECORD_SIZE);
APL_CHECK_OFFSET(CXP_Command, value, 232);
APL_CHECK_OFFSET(CXP_Command, text, 236);
APL_CHECK_OFFSET(CXP_Command, placement, 272);

typedef struct CXP_Invoke {
    uint32_t services; /* APL_SERVICES_OFFERED */
    uint32_t commandId;
    uint32_t entryCount;
    uint32_t padding;
    const void* entries; /* entryCount items of 32 bytes, then a zero item */
    uint64_t glueValue;
    void* serviceFunctions[21];
    uint8_t zero200[32];
} CXP_Invoke;
APL_CHECK_SIZE(CXP_Invoke, 232);
APL_CHECK_OFFSET(CXP_Invoke, entries, 16);
APL_CHECK_OFFSET(CXP_Invoke, serviceFunctions, 32);
APL_CHECK_OFFSET(CXP_Invoke, zero200, 200);

typedef struct PXP_PaneHead {
    uint32_t length;
    uint32_t placement;
    char name[120];
    uint32_t value;
} PXP_PaneHead;
APL_CHECK_OFFSET(PXP_PaneHead, name, 8);
APL_CHECK_OFFSET(PXP_PaneHead, value, 128);

typedef struct PXP_Start {
    uint32_t zero;
    uint32_t services; /* APL_SERVICES_OFFERED */
    uint32_t paneIndex;
    uint32_t padding;
    void* parent;
    uint32_t listValue;
    uint32_t padding28;
    void* pane; /* out */
    void* serviceFunctions[14];
    uint8_t zero152[48];
    void* hostPane;
} PXP_Start;
APL_CHECK_SIZE(PXP_Start, 208);
APL_CHECK_OFFSET(PXP_Start, parent, 16);
APL_CHECK_OFFSET(PXP_Start, listValue, 24);
APL_CHECK_OFFSET(PXP_Start, pane, 32);
APL_CHECK_OFFSET(PXP_Start, serviceFunctions, 40);
APL_CHECK_OFFSET(PXP_Start, hostPane, 200);

typedef int32_t (*DCP_ShowPlugInDialog_t)(void* parent, int32_t minusOne);
typedef int32_t (*DCP_Connect_t)(const void* connection, void** device);
typedef int32_t (*DCP_Disconnect_t)(void* device);
typedef int32_t (*DCP_GetDirInfo_t)(void* device, const void* listing, DCP_DirInfo** info);
typedef int32_t (*DCP_FreeDirInfo_t)(DCP_DirInfo* info);
typedef int32_t (*DCP_GetFileInfo_t)(void* device, uint32_t id, int32_t thumbnail, void** info);
typedef int32_t (*DCP_FreeFileInfo_t)(void* info);
typedef int32_t (*DCP_GetFile_t)(void* device, uint32_t id, DCP_Transfer* transfer);
typedef int32_t (*DCP_DeleteFile_t)(void* device, uint32_t id);
typedef int32_t (*CXP_InvokeCommand_t)(CXP_Invoke* invoke, uint32_t* value);
typedef int32_t (*PXP_StartPane_t)(PXP_Start* start);
typedef int32_t (*PXP_PreTranslateMessage_t)(void* pane, void* message);

#endif
