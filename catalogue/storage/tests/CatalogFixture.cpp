#include "CatalogFixture.h"

#include "catalogue/requests/DBNotificationQueue.h"
#include "catalogue/storage/DBResult.h"
#include "catalogue/storage/DBTableManager.h"
#include "core/settings/RegSettings.h"
#include "platform/text/Utf.h"

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace cattest {

CatalogFixture::CatalogFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvane-catalogue-XXXXXX").string();
    m_root = ::mkdtemp(pattern.data());
    m_folder = m_root + "/Default";
}

CatalogFixture::~CatalogFixture() { std::filesystem::remove_all(m_root); }

std::u16string CatalogFixture::Path() const { return text::ToUtf16(m_folder); }

void CatalogFixture::CreateAndConnect(CDBConnectionCore& core, DWORD mode) {
    ASSERT_EQ(core.CreateCatalog(Path().c_str(), FALSE, FALSE), dbresult::kDone) << core.GetLastEngineErrorText(FALSE);
    ASSERT_EQ(core.Connect(Path().c_str(), mode), dbresult::kDone) << core.GetLastEngineErrorText(FALSE);
}

DWORD CatalogFixture::RebuildRequested() {
    RegSettings settings(HKEY_CURRENT_USER, CDBConnectionCore::kSettingsKey);
    return settings.ReadDword(u"RebuildIndexes", 0);
}

void CatalogFixture::DrainNotifications(CDBConnectionCore& core) {
    constexpr DWORD kNoTablesMask = 0x800000;
    core.GetTableManager()->FireUpdateNotification(kNoTablesMask, 1);
    while (CDBNotificationQueue::Instance().Pop()) {
    }
}

void CatalogFixture::RequestRebuild(DWORD value) {
    RegSettings settings(HKEY_CURRENT_USER, CDBConnectionCore::kSettingsKey);
    settings.WriteDword(u"RebuildIndexes", value);
}

int WaitChild(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace cattest
