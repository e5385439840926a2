/* The host record: one record that the host fills once and hands to every kind's
 * Init entry; its address stays valid until the process ends. Fixed to the byte:
 * 84 bytes, then three single-byte settings, no other padding. */
#ifndef KORVANE_PLUGINS_CONTRACT_APLHOSTRECORD_H
#define KORVANE_PLUGINS_CONTRACT_APLHOSTRECORD_H

#include "plugins/host/contract/AplCommon.h"

/* The marker that makes the application callback valid (low half of its field). */
#define APL_CALLBACK_MARKER 0xADDEEFBEu

typedef bool (*APL_ApplicationCallback)(void);
/* Answers a challenge text with the host's keyed hash of it. */
typedef int32_t (*APL_HostAnswer)(const char* challenge);

#pragma pack(push, 4)
typedef struct APL_HostRecord {
    uint32_t applicationFlag;
    char makerName[32];           /* cut to 31 bytes */
    uint8_t reserved[8];          /* zero */
    char productName[16];         /* cut to 15 bytes */
    uint64_t callbackMarker;      /* APL_CALLBACK_MARKER when a callback is present */
    APL_ApplicationCallback applicationCallback; /* valid only with the marker */
    APL_HostAnswer hostAnswer;
    uint8_t handleExceptions;
    uint8_t ignoreFileExtension;
    uint8_t quiet;                /* 1: the module must show no window */
} APL_HostRecord;
#pragma pack(pop)

#define APL_HOST_RECORD_CORE_SIZE 84
APL_CHECK_OFFSET(APL_HostRecord, makerName, 4);
APL_CHECK_OFFSET(APL_HostRecord, reserved, 36);
APL_CHECK_OFFSET(APL_HostRecord, productName, 44);
APL_CHECK_OFFSET(APL_HostRecord, callbackMarker, 60);
APL_CHECK_OFFSET(APL_HostRecord, applicationCallback, 68);
APL_CHECK_OFFSET(APL_HostRecord, hostAnswer, 76);
APL_CHECK_OFFSET(APL_HostRecord, handleExceptions, 84);
APL_CHECK_OFFSET(APL_HostRecord, ignoreFileExtension, 85);
APL_CHECK_OFFSET(APL_HostRecord, quiet, 86);
APL_CHECK_SIZE(APL_HostRecord, 88); /* 87 bytes of fields and one of tail padding */

#endif
