#include "catalogue/storage/DBSubTableBase.h"

DBTableSchema CDBSubTableBase::Schema(const std::string& name) {
    using namespace dbschema;
    return {name, {Id("ASSET_ID"), Stamp()}, IdTags("ASSET_ID")};
}
