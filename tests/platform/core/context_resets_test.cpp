/*
 * Checks that the functions registered with ContextResets run, in the order they were added,
 * whenever a new EngineContext is built.
 */
#include "platform/core/context_resets.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine_context.h"

namespace {

// Process-wide state of the kind a game keeps in statics.
std::string runRecord;

void ClearRecord() { runRecord.clear(); }
void MarkFresh() { runRecord += "fresh"; }

// Both calls run during static initialisation, in the order written here. Swapped, the clear would
// come last and leave the record empty.
const bool clearsWithContext = engine::ContextResets::Add(&ClearRecord);
const bool marksWithContext = engine::ContextResets::Add(&MarkFresh);

}  // namespace

TEST(ContextResets, EachNewContextStartsFromTheRegisteredResetsInOrder) {
    ASSERT_TRUE(clearsWithContext && marksWithContext);
    {
        engine::EngineContext first;
        EXPECT_EQ(runRecord, "fresh");
        runRecord += " played";
    }
    EXPECT_EQ(runRecord, "fresh played") << "the state lives for the whole run, past its context";
    engine::EngineContext second;
    EXPECT_EQ(runRecord, "fresh");
}
