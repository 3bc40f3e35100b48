/*
 * Checks the two small stores behind page calls and events. One remembers a bounded number of
 * recent call ids, refuses a repeat while the id is held, and forgets the oldest first. The other
 * counts listeners per document and event, and its bound must turn away new pairs without blocking
 * known ones.
 */
#include "page_documents.h"

#include <gtest/gtest.h>

#include <string>

namespace webview::detail {
namespace {

TEST(RecentCallIds, RefusesARepeatAndForgetsTheOldestPastTheLimit) {
    RecentCallIds ids;
    EXPECT_TRUE(ids.claim("a-1"));
    EXPECT_FALSE(ids.claim("a-1"));
    // With "a-1" already held, these kLimit - 1 new ids fill the memory exactly, so nothing is
    // forgotten yet.
    for (std::size_t i = 0; i < RecentCallIds::kLimit - 1; ++i) EXPECT_TRUE(ids.claim("b-" + std::to_string(i)));
    EXPECT_FALSE(ids.claim("a-1"));  // still among the last kLimit
    // The refused repeat above did not renew "a-1", which is therefore still the oldest.
    EXPECT_TRUE(ids.claim("c"));     // pushes "a-1" out
    EXPECT_TRUE(ids.claim("a-1"));
    EXPECT_FALSE(ids.claim("c"));
}

TEST(PageListeners, CountsEachDocumentsListenersAndKeepsThemApart) {
    PageListeners listeners;
    ASSERT_TRUE(listeners.add("doc-a", "e").ok());
    ASSERT_TRUE(listeners.add("doc-a", "e").ok());
    ASSERT_TRUE(listeners.add("doc-b", "e").ok());
    ASSERT_TRUE(listeners.add("doc-b", "other").ok());
    EXPECT_EQ(listeners.documents_for("e"), (std::vector<std::string>{"doc-a", "doc-b"}));
    // "doc-a" added "e" twice, so this removal takes its count from 2 to 1 and the document stays
    // listed; the next one drops it.
    listeners.remove("doc-a", "e");
    EXPECT_EQ(listeners.documents_for("e"), (std::vector<std::string>{"doc-a", "doc-b"}));
    listeners.remove("doc-a", "e");
    listeners.remove("doc-x", "e");  // never listened: nothing happens
    EXPECT_EQ(listeners.documents_for("e"), (std::vector<std::string>{"doc-b"}));
    listeners.clear();
    EXPECT_TRUE(listeners.documents_for("e").empty());
    EXPECT_TRUE(listeners.documents_for("other").empty());
}

TEST(PageListeners, HaveAFixedBound) {
    PageListeners listeners;
    for (std::size_t i = 0; i < PageListeners::kLimit; ++i) {
        ASSERT_TRUE(listeners.add("doc", "e" + std::to_string(i)).ok());
    }
    const Status refused = listeners.add("doc", "one-more");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "too many event listeners in this window");
    EXPECT_TRUE(listeners.add("doc", "e0").ok());  // a known pair only counts up
}

}  // namespace
}  // namespace webview::detail
