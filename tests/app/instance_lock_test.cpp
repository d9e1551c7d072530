#include "app/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app_fixture.h"

namespace menu::app {
namespace {

using testing::DataFolder;

TEST(InstanceLock, ASecondCopyIsRefusedUntilTheFirstEnds)
{
    DataFolder data;
    {
        auto first = InstanceLock::acquire(data.path());
        ASSERT_TRUE(first.has_value());
        EXPECT_FALSE(InstanceLock::acquire(data.path()).has_value());
        InstanceLock moved = std::move(*first);  // moving keeps the lock
        EXPECT_FALSE(InstanceLock::acquire(data.path()).has_value());
    }
    EXPECT_TRUE(InstanceLock::acquire(data.path()).has_value());
}

TEST(InstanceLock, ACrashedCopyNeverBlocksTheNextStart)
{
    DataFolder data;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto lock = InstanceLock::acquire(data.path());
        const char held = lock ? '1' : '0';
        (void)!::write(ready[1], &held, 1);
        ::pause();  // killed while holding the lock
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, '1');
    EXPECT_FALSE(InstanceLock::acquire(data.path()).has_value());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(InstanceLock::acquire(data.path()).has_value());
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
}  // namespace menu::app
