/* Everything a plug-in module and the host agree on, in one include. */
#ifndef KORVANE_PLUGINS_CONTRACT_APLCONTRACT_H
#define KORVANE_PLUGINS_CONTRACT_APLCONTRACT_H

#include "plugins/host/contract/AplCommon.h"
#include "plugins/host/contract/AplHostRecord.h"
#include "plugins/host/contract/AplDecoder.h"
#include "plugins/host/contract/AplEncoder.h"
#include "plugins/host/contract/AplArchive.h"
#include "plugins/host/contract/AplVersionNote.h"

#endif
