#include <gtest/gtest.h>

#include <cstring>

#include "hostkit/HostService.h"

namespace {

// A stand-in effect: it asks its host for the rate while it is created, as
// the module's effect does, and is destroyed through slot 1.
struct StandInEffect {
  // Must stay the first member: the casts between ZelEffect* and StandInEffect* rely on both
  // having the same address.
  ZelEffect base{};
  int32_t rateSeenAtCreation = 0;
};

int destroyed = 0;

// Casts back before deleting, because the object was allocated as a StandInEffect and must be
// freed as one.
void Destroy(ZelEffect* effect, int32_t) {
  ++destroyed;
  delete reinterpret_cast<StandInEffect*>(effect);
}

const ZelOperations kOperations = [] {
  ZelOperations operations{};
  operations.destroy = &Destroy;
  return operations;
}();

ZelEffect* LoadStandIn(HostCallback callback, int32_t, int32_t) {
  auto* effect = new StandInEffect;
  effect->base.operations = &kOperations;
  effect->base.hostCallback = callback;
  // CreateEffect has not returned yet, so the service has to answer for an effect it has not
  // handed out.
  effect->rateSeenAtCreation = callback(&effect->base, HostCode::Query, QuerySize::SampleRate, nullptr);
  return &effect->base;
}

ZelEffect* LoadNothing(HostCallback, int32_t, int32_t) { return nullptr; }

TEST(HostService, AnswersWhileTheEffectIsCreatedAndAfterwards) {
  HostService service(HostAnswers{44100, 256, 0});
  const EffectPointer effect(service.CreateEffect(&LoadStandIn), EffectDestroyer{&service});
  ASSERT_TRUE(effect);
  EXPECT_EQ(reinterpret_cast<StandInEffect*>(effect.get())->rateSeenAtCreation, 44100);
  EXPECT_EQ(effect->hostCallback(effect.get(), HostCode::Query, QuerySize::BlockLength, nullptr), 256);
}

TEST(HostService, EachEffectReachesItsOwnService) {
  HostService first(HostAnswers{1000, 1, 0});
  HostService second(HostAnswers{2000, 2, 0});
  const EffectPointer a(first.CreateEffect(&LoadStandIn), EffectDestroyer{&first});
  // Both effects are alive at once and share one callback function, so the effect pointer alone
  // decides whether 1000 or 2000 comes back.
  const EffectPointer b(second.CreateEffect(&LoadStandIn), EffectDestroyer{&second});
  EXPECT_EQ(ServeHostCallback(a.get(), HostCode::Query, QuerySize::SampleRate, nullptr), 1000);
  EXPECT_EQ(ServeHostCallback(b.get(), HostCode::Query, QuerySize::SampleRate, nullptr), 2000);
}

TEST(HostService, DestroysThroughSlotOneAndForgetsTheEffect) {
  HostService service;
  destroyed = 0;
  ZelEffect* effect = service.CreateEffect(&LoadStandIn);
  service.DestroyEffect(effect);
  EXPECT_EQ(destroyed, 1);
  // A failed load gives null, not the effect destroyed before.
  EXPECT_EQ(service.CreateEffect(&LoadNothing), nullptr);
}

TEST(HostService, SaveRecordIsZeroedWithTheStoredWord) {
  HostService service(HostAnswers{48000, 1024, 7});
  service.Stream() = {1, 2, 3};
  int32_t record[kHostRecordWords];
  // The non-zero fill proves that the service itself wrote every zero.
  std::memset(record, 0xAB, sizeof record);
  service.Serve(HostCode::SaveRecord, 0, record);
  EXPECT_TRUE(service.Stream().empty());
  for (size_t i = 0; i < kHostRecordWords; ++i) EXPECT_EQ(record[i], i == kHostRecordStoredWord ? 7 : 0) << i;
}

TEST(HostService, ItemsAreDeliveredWholeOrNotAtAll) {
  HostService service;
  const uint8_t item[3] = {4, 5, 6};
  service.Serve(HostCode::WriteItem, 3, const_cast<uint8_t*>(item));
  service.Serve(HostCode::LoadRecord, 0, nullptr);
  uint8_t two[2] = {};
  service.Serve(HostCode::ReadItem, 2, two);
  EXPECT_EQ(two[0], 4);
  EXPECT_EQ(two[1], 5);
  // One byte is left and two are asked for: nothing is copied, and that byte is spent too.
  uint8_t tooLong[2] = {9, 9};
  service.Serve(HostCode::ReadItem, 2, tooLong);
  EXPECT_EQ(tooLong[0], 9);
  uint8_t last[1] = {9};
  service.Serve(HostCode::ReadItem, 1, last);  // the stream is used up after a short read
  EXPECT_EQ(last[0], 9);
}

TEST(HostService, BracketsNestAndCountDesigns) {
  HostService service;
  for (int32_t size : {DesignBracket::Outer, DesignBracket::Design})
    service.Serve(HostCode::BeginDesign, size, nullptr);
  EXPECT_EQ(service.Brackets().Depth(), 2);
  service.Serve(HostCode::EndDesign, DesignBracket::Design, nullptr);
  EXPECT_TRUE(service.Brackets().IsOpen());
  service.Serve(HostCode::EndDesign, DesignBracket::Outer, nullptr);
  EXPECT_FALSE(service.Brackets().IsOpen());
  EXPECT_EQ(service.Brackets().Designs(), 1);
  EXPECT_EQ(service.Brackets().UnbalancedCloses(), 0);
  // With nothing open, a close is counted as unbalanced and the depth stays 0 instead of going to
  // -1.
  service.Serve(HostCode::EndDesign, DesignBracket::Design, nullptr);
  EXPECT_EQ(service.Brackets().UnbalancedCloses(), 1);
  EXPECT_EQ(service.Brackets().Depth(), 0);
}

}  // namespace
