/*
 * Builds small scenes whose components write each lifecycle call into one journal as "label:call",
 * then runs frames and compares the journal with the expected order. The whole journal shows the
 * order between objects, while a filtered view shows the life of one. Scene builders run first and
 * waking comes after them, whereas changes made on a running scene act at once or at a frame
 * boundary, and the tests pin down which.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

using engine::GameObject;
using engine::Scene;
using Journal = std::vector<std::string>;

class SceneGraphTest : public EngineTest {
 protected:
  Journal journal;
  // Only the calls of one label, in order.
  Journal CallsOf(const std::string& label) const {
    Journal calls;
    // The match must be at position 0 and include the colon, so label "K" does not pick up
    // "Killer:Update"; "C:OnDisable" yields "OnDisable".
    for (const auto& entry : journal)
      if (entry.rfind(label + ":", 0) == 0) calls.push_back(entry.substr(label.size() + 1));
    return calls;
  }
  // The recorder writes into the fixture's own journal, so clearing that between steps leaves just
  // the calls of the next step.
  LifecycleRecorder& Record(GameObject& o, const std::string& label) {
    return o.AddComponent<LifecycleRecorder>(journal, label);
  }
};

// Has no behaviour of its own; it gives the lookups by type something to find that adds nothing to
// the journal.
class Marker : public engine::Component {};

TEST_F(SceneGraphTest, LifecycleRunsInOrderOverTwoFrames) {
  LoadScene([&](Scene& s) { Record(s.CreateGameObject("A"), "A"); });
  EXPECT_EQ(CallsOf("A"), (Journal{"Awake", "OnEnable"}));
  // Start comes once, before the first Update, so two frames give one Start and two pairs of
  // updates.
  RunFrames(2);
  EXPECT_EQ(CallsOf("A"), (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate"}));
}

TEST_F(SceneGraphTest, AwakeDuringSceneLoadSeesObjectsCreatedLaterInTheBuilder) {
  bool found = false;
  LoadScene([&](Scene& s) {
    auto& recorder = Record(s.CreateGameObject("First"), "First");
    // Setting the callback after AddComponent is early enough only because waking is held back
    // until the builder has returned. By then "Later" exists too, so the search succeeds.
    recorder.onAwake = [&] { found = world().FindObjectOfType<Marker>() != nullptr; };
    s.CreateGameObject("Later").AddComponent<Marker>();
  });
  EXPECT_TRUE(found);
}

TEST_F(SceneGraphTest, ComponentAddedAtRunTimeWakesAtOnceAndStartsNextFrame) {
  LoadScene([](Scene& s) { s.CreateGameObject("Holder"); });
  GameObject* holder = world().Find("Holder");
  ASSERT_NE(holder, nullptr);
  // Outside a scene load Awake and OnEnable run before AddComponent returns, so a callback set on
  // the recorder afterwards would miss them.
  Record(*holder, "B");
  EXPECT_EQ(CallsOf("B"), (Journal{"Awake", "OnEnable"}));
  RunFrames(1);
  EXPECT_EQ(CallsOf("B"), (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(SceneGraphTest, InactiveObjectWakesOnlyWhenActivatedThroughItsParent) {
  LoadScene([&](Scene& s) {
    auto& parent = s.CreateGameObject("Parent");
    // Deactivated before the child exists, so the child is never active in the hierarchy during
    // the load and its Awake is put off.
    parent.SetActive(false);
    Record(parent.CreateChild("Child"), "C");
  });
  RunFrames(1);
  EXPECT_TRUE(CallsOf("C").empty());
  // World lookups by name skip inactive objects, so the parent is reached through the root list
  // instead.
  GameObject* child = world().activeScene().rootObjects()[0]->FindChild("Child");
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());

  world().activeScene().rootObjects()[0]->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  RunFrames(1);
  EXPECT_EQ(CallsOf("C"), (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(SceneGraphTest, DeactivatingAParentDisablesTheSubtreeAndStopsUpdates) {
  LoadScene([&](Scene& s) {
    auto& parent = s.CreateGameObject("Parent");
    Record(parent, "P");
    Record(parent.CreateChild("Child"), "C");
  });
  RunFrames(1);
  journal.clear();
  // The parent is told before its child, and both calls are made before SetActive returns.
  world().Find("Parent")->SetActive(false);
  EXPECT_EQ(journal, (Journal{"P:OnDisable", "C:OnDisable"}));
  journal.clear();
  RunFrames(2);
  EXPECT_TRUE(journal.empty());

  world().activeScene().rootObjects()[0]->SetActive(true);
  EXPECT_EQ(journal, (Journal{"P:OnEnable", "C:OnEnable"}));  // no second Awake or Start
  journal.clear();
  RunFrames(1);
  EXPECT_EQ(CallsOf("C"), (Journal{"Update", "LateUpdate"}));
}

TEST_F(SceneGraphTest, DisabledComponentIsAwakenedButNeitherStartedNorUpdated) {
  // Disabling happens inside the builder, before waking, so OnEnable is not called at load; Awake
  // depends on the object being active, not on the component being enabled.
  LoadScene([&](Scene& s) { Record(s.CreateGameObject("A"), "A").SetEnabled(false); });
  RunFrames(2);
  EXPECT_EQ(CallsOf("A"), (Journal{"Awake"}));
  world().Find("A")->GetComponent<LifecycleRecorder>()->SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(CallsOf("A"), (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(SceneGraphTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  LoadScene([&](Scene& s) {
    auto& a = s.CreateGameObject("A");
    Record(a, "A");
    Record(a.CreateChild("Child"), "C");
    auto& killer = Record(s.CreateGameObject("Killer"), "K");
    // Killer is created after A, and A's Update has already run when this fires, hence one
    // "Update" and no "LateUpdate" in A's journal. The callback outlives the builder, so it must
    // reach A through the world and not through the builder's local reference.
    killer.onUpdate = [&] { GameObject::Destroy(world().Find("A")); };
  });
  RunFrames(1);
  // Destroyed during the Update pass: no further calls but the farewells,
  // and gone once the frame is over.
  EXPECT_EQ(world().Find("A"), nullptr);
  EXPECT_EQ(CallsOf("C").back(), "OnDestroy");
  EXPECT_EQ(CallsOf("A").back(), "OnDestroy");
  EXPECT_EQ(CallsOf("A"), (Journal{"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}));
  // Only Killer is left; the child went with its parent.
  EXPECT_EQ(world().activeScene().rootObjects().size(), 1u);
}

TEST_F(SceneGraphTest, DestroyedComponentLeavesItsObject) {
  LoadScene([&](Scene& s) {
    auto& a = s.CreateGameObject("A");
    Record(a, "A");
    a.AddComponent<Marker>();
  });
  GameObject* a = world().Find("A");
  // Destroyed before any frame has run, so the component is disabled and destroyed without ever
  // getting Start.
  GameObject::Destroy(a->GetComponent<LifecycleRecorder>());
  EXPECT_EQ(a->GetComponent<LifecycleRecorder>(), nullptr);  // hidden at once
  RunFrames(1);
  EXPECT_EQ(CallsOf("A"), (Journal{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
  EXPECT_EQ(a->components().size(), 1u);
  EXPECT_NE(a->GetComponent<Marker>(), nullptr);
}

TEST_F(SceneGraphTest, SceneLoadReplacesTheSceneButKeepsObjectsMarkedToSurvive) {
  // Registering only stores the builder; nothing is recorded for "N" until the scene is loaded
  // below.
  world().RegisterScene("Next", [&](Scene& s) { Record(s.CreateGameObject("N"), "N"); });
  LoadScene([&](Scene& s) {
    Record(s.CreateGameObject("Gone"), "G");
    auto& keeper = s.CreateGameObject("Keeper");
    Record(keeper, "K");
    GameObject::DontDestroyOnLoad(&keeper);
  });
  RunFrames(1);
  world().LoadScene("Next");
  EXPECT_NE(world().Find("Gone"), nullptr);  // the load waits for the next frame
  // The load happens early enough in this frame for the new scene's objects to get Start and both
  // updates in it as well.
  RunFrames(1);
  EXPECT_EQ(world().activeScene().name(), "Next");
  EXPECT_EQ(world().Find("Gone"), nullptr);
  EXPECT_EQ(CallsOf("G").back(), "OnDestroy");
  ASSERT_NE(world().Find("Keeper"), nullptr);
  const auto keeper = CallsOf("K");
  // Surviving means the same component lives on: it is neither destroyed nor woken a second time.
  EXPECT_EQ(std::count(keeper.begin(), keeper.end(), "OnDestroy"), 0);
  EXPECT_EQ(std::count(keeper.begin(), keeper.end(), "Awake"), 1);
  EXPECT_EQ(CallsOf("N"), (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(SceneGraphTest, LoadingAnUnknownSceneIsReportedAndKeepsTheCurrentOne) {
  LoadScene([&](Scene& s) { s.CreateGameObject("A"); });
  EXPECT_FALSE(world().LoadSceneNow("Nowhere"));
  EXPECT_TRUE(log.Contains("Nowhere"));
  EXPECT_NE(world().Find("A"), nullptr);
}

TEST_F(SceneGraphTest, FindsByNamePathTagAndTypeSkipInactiveObjectsUnlessAsked) {
  LoadScene([&](Scene& s) {
    auto& canvas = s.CreateGameObject("Canvas");
    auto& panel = canvas.CreateChild("Panel");
    // Two objects carry the tag "Label", one of them inactive, so the tag search below must give 1
    // and not 2.
    panel.CreateChild("Title").SetTag("Label");
    auto& hidden = canvas.CreateChild("Hidden");
    hidden.SetTag("Label");
    hidden.AddComponent<Marker>();
    hidden.SetActive(false);
  });
  ASSERT_NE(world().Find("Title"), nullptr);
  EXPECT_EQ(world().Find("Canvas/Panel/Title"), world().Find("Title"));
  EXPECT_EQ(world().Find("Canvas/Hidden"), nullptr);
  EXPECT_NE(world().Find("Canvas")->FindChild("Hidden"), nullptr);  // child lookup sees inactive ones
  EXPECT_EQ(world().FindGameObjectsWithTag("Label").size(), 1u);
  EXPECT_EQ(world().FindObjectOfType<Marker>(), nullptr);
  // Passing true includes inactive objects, which is how the hidden Marker is found.
  EXPECT_NE(world().FindObjectOfType<Marker>(true), nullptr);
  EXPECT_EQ(world().Find("Canvas")->GetComponentsInChildren<Marker>(true).size(), 1u);
}

TEST_F(SceneGraphTest, ReparentingKeepsTheWorldPositionAndFollowsTheNewParentsActivation) {
  LoadScene([&](Scene& s) {
    auto& a = s.CreateGameObject("A");
    a.transform().SetLocalPosition({10, 0, 0});
    a.transform().SetLocalScale({2, 2, 1});
    auto& b = s.CreateGameObject("B");
    b.transform().SetLocalPosition({3, 4, 0});
    Record(b, "B");
    auto& off = s.CreateGameObject("Off");
    off.SetActive(false);
  });
  GameObject* a = world().Find("A");
  GameObject* b = world().Find("B");
  b->SetParent(a);
  EXPECT_NEAR(b->transform().position().x, 3, 1e-5);
  EXPECT_NEAR(b->transform().position().y, 4, 1e-5);
  // The local position is recomputed through the parent's offset and scale: (3 - 10) / 2 = -3.5.
  // The local scale likewise becomes 0.5, so that 0.5 * 2 keeps the world scale at 1.
  EXPECT_NEAR(b->transform().localPosition().x, -3.5f, 1e-5);
  EXPECT_NEAR(b->transform().lossyScale().x, 1, 1e-5);
  journal.clear();
  // B stopped being a root when it went under A, so the roots are now A and Off, and the last one
  // is the inactive object.
  b->SetParent(world().activeScene().rootObjects().back().get());  // under the inactive object
  EXPECT_EQ(journal, (Journal{"B:OnDisable"}));
}

TEST_F(SceneGraphTest, ARootThatKeepsItselfAcrossLoadsWhileWakingDoesNotHideTheNextRoot) {
  // Marks its own object to survive from within Awake, so the object is moved while the load is
  // still waking the roots. A walk by index over a list that shrinks under it would skip the root
  // that follows, here "Hub"; "Last" shows that the walk also reaches the end.
  struct Keeper : engine::Component {
   protected:
    void Awake() override { GameObject::DontDestroyOnLoad(&gameObject()); }
  };
  LoadScene([&](Scene& s) {
    s.CreateGameObject("Sounds").AddComponent<Keeper>();
    Record(s.CreateGameObject("Hub"), "Hub");
    Record(s.CreateGameObject("Last"), "Last");
  });
  EXPECT_EQ(CallsOf("Hub"), (Journal{"Awake", "OnEnable"}));
  EXPECT_EQ(CallsOf("Last"), (Journal{"Awake", "OnEnable"}));
}
