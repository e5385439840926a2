/* The contract must compile as C: modules may be written in C. */
#include "plugins/host/contract/AplContract.h"

APL_VERSION_NOTE(1, 2, 3, 4, 1, 2, 0, 0, "CompanyName=Qel Systems\0FileDescription=Layout check\0");

uint32_t ContractAsCHostRecordSize(void);
uint32_t ContractAsCHostRecordSize(void) { return (uint32_t)sizeof(APL_HostRecord); }
