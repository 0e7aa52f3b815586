// The leaves of a computer player's behaviour tree: three that walk to a
// target cell and two conditions. Each acts for the Bot it was built with,
// which must outlive it.
#pragma once

#include "behavior_tree.h"
#include "bot.h"

namespace blastra::bots {

// Walks towards Cell(): Running while walking, Success once centred on it,
// Failure when there is no target or no way to it.
class MoveToNode : public bt::Node {
 public:
  explicit MoveToNode(Bot& bot) : bot_(bot) {}
  bt::Status Update() override;

 protected:
  // Target cell index, or kNoCell.
  virtual int Cell() = 0;
  Bot& bot_;
};

class MoveToBonus : public MoveToNode {
 public:
  using MoveToNode::MoveToNode;

 protected:
  int Cell() override { return bot_.bestBonusCell(); }
};

class MoveToBombBestBombCell : public MoveToNode {
 public:
  using MoveToNode::MoveToNode;

 protected:
  int Cell() override { return bot_.bestCellToDropABomb(); }
};

class MoveToSafeCell : public MoveToNode {
 public:
  using MoveToNode::MoveToNode;

 protected:
  int Cell() override { return bot_.bestSafeCell(); }
};

// Success when Condition() holds, else Failure.
class ConditionNode : public bt::Node {
 public:
  explicit ConditionNode(Bot& bot) : bot_(bot) {}
  bt::Status Update() override { return Condition() ? bt::Success : bt::Failure; }

 protected:
  virtual bool Condition() = 0;
  Bot& bot_;
};

class ConditionBombsLeft : public ConditionNode {
 public:
  using ConditionNode::ConditionNode;

 protected:
  bool Condition() override { return bot_.howManyBombsLeft() != 0; }
};

// Presses the bomb button; always holds.
class ConditionDropBomb : public ConditionNode {
 public:
  using ConditionNode::ConditionNode;

 protected:
  bool Condition() override {
    bot_.startPushingBombDropButton();
    return true;
  }
};

}  // namespace blastra::bots
