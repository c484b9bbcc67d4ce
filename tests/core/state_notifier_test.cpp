/*
 * Checks how state is published and how a load result is carried. StateHolder signals changed once
 * its state is already the new one, so a listener can read it directly, and AsyncValue pairs
 * loading, data or error with a value pointer that may be null.
 */
#include "core/state/state_notifier.h"
#include "core/state/async_value.h"

#include <gtest/gtest.h>

#include <QStringList>

TEST(StateNotifier, PublicationsAreSeenInOrderAndEarlierSnapshotsStayAsTheyWere) {
    StateHolder<QStringList> holder;
    QList<QStringList> seen;
    QObject::connect(&holder, &NotifierBase::changed, [&] { seen.append(holder.state()); });

    // Taken before the first set and still empty after two, so set must not edit a list already
    // handed out.
    auto before = holder.snapshot();
    holder.set({QStringLiteral("a")});
    holder.set({QStringLiteral("a"), QStringLiteral("b")});

    EXPECT_EQ(seen, (QList<QStringList>{{"a"}, {"a", "b"}}));
    EXPECT_TRUE(before->isEmpty());
}

TEST(AsyncValue, ErrorKeepsTheLastGoodValueBesideTheMessage) {
    const auto loading = AsyncValue<int>::loading();
    EXPECT_TRUE(loading.isLoading());
    EXPECT_EQ(loading.value(), nullptr);

    const auto data = AsyncValue<int>::data(4);
    ASSERT_NE(data.value(), nullptr);
    EXPECT_EQ(*data.value(), 4);

    const auto failed = AsyncValue<int>::error(QStringLiteral("disco lleno"), *data.value());
    EXPECT_TRUE(failed.isError());
    EXPECT_EQ(failed.error(), QStringLiteral("disco lleno"));
    ASSERT_NE(failed.value(), nullptr);
    EXPECT_EQ(*failed.value(), 4);

    // With no earlier value to keep, an error has none, so callers must check the pointer before
    // reading it.
    EXPECT_EQ(AsyncValue<int>::error(QStringLiteral("x")).value(), nullptr);
}
