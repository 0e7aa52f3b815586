// The generic behaviour-tree nodes: how sequences and selectors run their
// children from tick to tick.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "behavior_tree.h"

namespace blastra::bots::bt {
namespace {

// A leaf that answers a scripted status per update and logs its calls.
class ScriptedNode : public Node {
 public:
  // Both children of a composite get the same log by reference, so one string shows the order of
  // calls across them. The string must outlive the node.
  ScriptedNode(std::string name, std::deque<Status> answers, std::string& log)
      : name_(std::move(name)), answers_(std::move(answers)), log_(log) {}
  Status Update() override {
    log_ += name_;
    const Status answer = answers_.front();
    // The last answer is never popped, so a script of one status gives it on every tick. The queue
    // must not start empty, because front() is read first.
    if (answers_.size() > 1) answers_.pop_front();
    return answer;
  }
  void Initialize() override { log_ += "+"; }
  void Terminate(Status) override { log_ += "-"; }

 private:
  std::string name_;
  std::deque<Status> answers_;
  std::string& log_;
};

template <typename CompositeType>
std::unique_ptr<CompositeType> composite(std::string& log, std::deque<Status> a, std::deque<Status> b) {
  auto node = std::make_unique<CompositeType>();
  node->addChild(std::make_unique<ScriptedNode>("a", std::move(a), log));
  node->addChild(std::make_unique<ScriptedNode>("b", std::move(b), log));
  return node;
}

struct TickCase {
  const char* name;
  bool selector;
  std::deque<Status> a, b;     // the children's answers; the last one repeats
  std::vector<Status> answers;  // of the composite, tick by tick
  std::vector<std::string> logs;  // per tick: "+" initialise, name update, "-" terminate
};

TEST(BehaviorTree, CompositesRunTheirChildrenTickByTick) {
  // In the third case, tick 1 finishes a and leaves b running, so b gets no "-". Tick 2 continues
  // b alone and logs "b-". Tick 3 starts again at a, and b, now on its repeated Success, is
  // initialised and ends within that tick.
  const TickCase cases[] = {
      {"a sequence runs its children until one does not succeed", false, {Success}, {Failure},
       {Failure, Failure}, {"+a-+b-", "+a-+b-"}},
      {"a running child is continued without initialising it again", false, {Running, Running, Success}, {Success},
       {Running, Running, Success}, {"+a", "a", "a-+b-"}},
      {"a finished sequence starts again from its first child", false, {Success}, {Running, Success},
       {Running, Success, Success}, {"+a-+b", "b-", "+a-+b-"}},
      {"a selector runs its children until one does not fail", true, {Failure}, {Success},
       {Success, Success}, {"+a-+b-", "+a-+b-"}},
      {"a selector stops at the first success", true, {Success}, {Success}, {Success}, {"+a-"}},
      {"a selector whose children all fail fails", true, {Failure}, {Running, Failure},
       {Running, Failure}, {"+a-+b", "b-"}},
  };
  for (const TickCase& test : cases) {
    std::string log;
    // Both branches are converted to the base pointer by hand, since unique_ptr<Selector> and
    // unique_ptr<Sequence> have no common type for the conditional.
    std::unique_ptr<Node> node = test.selector ? std::unique_ptr<Node>(composite<Selector>(log, test.a, test.b))
                                               : std::unique_ptr<Node>(composite<Sequence>(log, test.a, test.b));
    BehaviorTree tree(std::move(node));
    std::vector<Status> answers;
    std::vector<std::string> logs;
    for (size_t tick = 0; tick < test.answers.size(); ++tick) {
      // The nodes hold a reference to this string, so it is emptied in place for each tick rather
      // than replaced.
      log.clear();
      answers.push_back(tree.Update());
      logs.push_back(log);
    }
    EXPECT_EQ(answers, test.answers) << test.name;
    EXPECT_EQ(logs, test.logs) << test.name;
  }
}

// With no child to ask, both kinds answer Success. For the selector this differs from the case
// where all its children fail.
TEST(BehaviorTree, CompositesWithoutChildrenSucceed) {
  EXPECT_EQ(BehaviorTree(std::make_unique<Sequence>()).Update(), Success);
  EXPECT_EQ(BehaviorTree(std::make_unique<Selector>()).Update(), Success);
}

}  // namespace
}  // namespace blastra::bots::bt
