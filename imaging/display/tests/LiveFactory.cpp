// Every test of these programs makes bitmaps through the process-wide factory,
// so one lives for the whole run.

#include "imaging/dib/DIBFactory.h"

#include <gtest/gtest.h>

namespace {

class LiveFactory : public ::testing::Environment {
public:
    void SetUp() override
    {
        CDIBFactory::CreateInstance();
        CDIBFactory::SetPixelMemoryBudget(1ull << 31);
    }
    void TearDown() override { CDIBFactory::DestroyInstance(); }
};

const ::testing::Environment* const kLiveFactory = ::testing::AddGlobalTestEnvironment(new LiveFactory);

} // namespace
