// A small behaviour tree: nodes that answer a status every tick, sequences
// and selectors over them, and the tree that runs its root. A node that
// answers Running is continued at the next tick without being initialised
// again; a composite that finished starts again from its first child.
// Statuses (and the composites' child indexes) are saved one byte each,
// depth first. Front end's thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "memory_stream.h"

namespace blastra::bots::bt {

enum Status : int { Invalid = 0, Success = 1, Failure = 2, Running = 3 };

class Node {
 public:
  Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node() = default;

  virtual Status Update() = 0;
  virtual void Initialize() {}
  virtual void Terminate(Status) {}

  // Writes the node's saved bytes (here: its status).
  virtual void serialize(memstream_t* stream) const;
  // Reads them back. A byte out of range (only a damaged save state holds
  // one) is made safe, the node then starting afresh; answers whether every
  // byte was in range.
  virtual bool unserialize(memstream_t* stream);

  // Runs the node for one tick: initialises it unless it was running,
  // updates it, terminates it unless it is still running; answers and keeps
  // the status.
  Status run();

  Status status() const { return status_; }

 protected:
  Status status_ = Invalid;
};

class Composite : public Node {
 public:
  // Appends a child; the composite owns it.
  void addChild(std::unique_ptr<Node> child) { children_.push_back(std::move(child)); }

  // Status, child index, then each child in order.
  void serialize(memstream_t* stream) const override;
  // A child index past the child count, or at it while running, resets the
  // composite (index 0, status Invalid).
  bool unserialize(memstream_t* stream) override;

 protected:
  std::vector<std::unique_ptr<Node>> children_;
  uint8_t index_ = 0;
};

// Runs its children in order until one does not succeed.
class Sequence : public Composite {
 public:
  Status Update() override;
  void Initialize() override { index_ = 0; }
};

// Runs its children in order until one does not fail.
class Selector : public Composite {
 public:
  Status Update() override;
  void Initialize() override { index_ = 0; }
};

class BehaviorTree : public Node {
 public:
  explicit BehaviorTree(std::unique_ptr<Node> root) : root_(std::move(root)) {}

  // Runs the root; answers its status.
  Status Update() override { return root_->run(); }
  // The root's bytes only: the tree's own status is not saved.
  void serialize(memstream_t* stream) const override { root_->serialize(stream); }
  bool unserialize(memstream_t* stream) override { return root_->unserialize(stream); }

 private:
  std::unique_ptr<Node> root_;
};

}  // namespace blastra::bots::bt
