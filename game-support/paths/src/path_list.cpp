/*
 * Keeps heap copies of paths in a singly linked list, in the order they were added. The head is
 * itself the first entry: its null path marks an empty list, the first add fills it, and later
 * adds hang a new node on the tail. The list owns the copies, including the pointers that adding
 * returns, until the head is freed.
 */
#include <cstdlib>
#include <cstring>

#include "paths/file_path.h"

struct path_linked_list* path_linked_list_new(void) {
  return static_cast<path_linked_list*>(calloc(1, sizeof(path_linked_list)));
}

char* path_linked_list_add_path(struct path_linked_list* head, const char* path) {
  if (head == nullptr || path == nullptr) return nullptr;
  char* copy = strdup(path);
  if (copy == nullptr) return nullptr;
  if (head->path == nullptr) {
    head->path = copy;
    return copy;
  }
  path_linked_list* tail = head;
  while (tail->next != nullptr) tail = tail->next;
  tail->next = path_linked_list_new();
  // The copy isn't linked yet, so freeing it leaves the list as it was before the call.
  if (tail->next == nullptr) {
    free(copy);
    return nullptr;
  }
  tail->next->path = copy;
  return copy;
}

void path_linked_list_free(struct path_linked_list* head) {
  while (head != nullptr) {
    // next must be read before the node that holds it is freed.
    path_linked_list* next = head->next;
    free(head->path);
    free(head);
    head = next;
  }
}
