#include "behavior_tree.h"

namespace blastra::bots::bt {
namespace {

uint8_t readByte(memstream_t* stream) {
  uint8_t value = 0;
  memstream_read(stream, &value, 1);
  return value;
}

void writeByte(memstream_t* stream, uint8_t value) { memstream_write(stream, &value, 1); }

// Runs children from the current index while they answer `next`; the
// first other answer is the composite's, Running keeping the index.
Status runChildren(std::vector<std::unique_ptr<Node>>& children, uint8_t& index, Status next) {
  if (children.empty()) return Success;
  while (index < children.size()) {
    const Status status = children[index]->run();
    if (status != next) return status;
    ++index;
  }
  return next;
}

}  // namespace

Status Node::run() {
  if (status_ != Running) Initialize();
  status_ = Update();
  if (status_ != Running) Terminate(status_);
  return status_;
}

void Node::serialize(memstream_t* stream) const { writeByte(stream, static_cast<uint8_t>(status_)); }

bool Node::unserialize(memstream_t* stream) {
  const uint8_t value = readByte(stream);
  if (value > Running) {
    status_ = Invalid;
    return false;
  }
  status_ = static_cast<Status>(value);
  return true;
}

void Composite::serialize(memstream_t* stream) const {
  Node::serialize(stream);
  writeByte(stream, index_);
  for (const std::unique_ptr<Node>& child : children_) child->serialize(stream);
}

bool Composite::unserialize(memstream_t* stream) {
  bool intact = Node::unserialize(stream);
  index_ = readByte(stream);
  for (const std::unique_ptr<Node>& child : children_) intact &= child->unserialize(stream);
  // A finished composite keeps its index at the child count; only a running
  // one must point at a child.
  const bool pastEnd = index_ > children_.size() || (index_ == children_.size() && status_ == Running);
  if (pastEnd) {
    index_ = 0;
    status_ = Invalid;
    return false;
  }
  return intact;
}

Status Sequence::Update() { return runChildren(children_, index_, Success); }

Status Selector::Update() { return runChildren(children_, index_, Failure); }

}  // namespace blastra::bots::bt
