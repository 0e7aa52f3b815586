/* A growable array of owned texts.
 *
 * Lists made by string_list_new, string_split, string_separate or
 * string_list_clone are released with string_list_free; a list embedded in
 * another record lives from string_list_initialize to
 * string_list_deinitialize. Every text in a list is the list's own copy.
 * Allocation failures give false or NULL and leave the list consistent. */
#ifndef MIVU_STRING_LIST_H
#define MIVU_STRING_LIST_H

#include <stddef.h>
#include <stdint.h>

#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A caller's value carried with each element, as an integer or a pointer
 * the list never follows. */
union string_list_elem_attr {
  int64_t i;
  void *p;
};

struct string_list_elem {
  char *data;     /* owned text, or NULL */
  void *userdata; /* owned, freed with the element; nothing here sets it */
  union string_list_elem_attr attr;
};

struct string_list {
  struct string_list_elem *elems; /* cap slots; those past size are zeroed */
  size_t size;
  size_t cap;
};

/* An empty list with 32 slots, or NULL. */
struct string_list *string_list_new(void);

/* Gives list a fresh array of 32 zeroed slots. list must be zeroed or
 * deinitialized: on success what it held is not freed; on allocation
 * failure it is released as by string_list_deinitialize and false
 * returned. False for NULL. */
bool string_list_initialize(struct string_list *list);

/* Frees every element and the array; size and cap become 0. False only for
 * NULL. */
bool string_list_deinitialize(struct string_list *list);

/* Frees every element, the array and the list; NULL is ignored. */
void string_list_free(struct string_list *list);

/* Appends a copy of text (doubling the slots when full). False for a NULL
 * list or text or when memory runs out; the list is then unchanged. */
bool string_list_append(struct string_list *list, const char *text, union string_list_elem_attr attr);

/* As string_list_append, copying at most length bytes of text. */
bool string_list_append_n(struct string_list *list, const char *text, size_t length,
                          union string_list_elem_attr attr);

/* Replaces element index's text by a copy. False, with the list unchanged,
 * when index is not below the list's size or memory runs out. */
bool string_list_set(struct string_list *list, size_t index, const char *text);

/* Appends the elements, separated by delimiter, to the terminated text in
 * buffer, cut to size bytes and always terminated. Does nothing when buffer
 * holds no terminator within size or the list is empty. */
void string_list_join_concat(char *buffer, size_t size, const struct string_list *list, const char *delimiter);

/* The non-empty tokens of text between any of the delimiter characters, or
 * NULL for a NULL argument or when memory runs out. */
struct string_list *string_split(const char *text, const char *delimiters);

/* Appends the tokens of string_split to list. False for a NULL argument or
 * when memory runs out (tokens already appended stay). */
bool string_split_noalloc(struct string_list *list, const char *text, const char *delimiters);

/* The fields between occurrences of the whole delimiter text, empty fields
 * included: "a,,b," at "," gives "a", "", "b", "". NULL for a NULL
 * argument, an empty delimiter or when memory runs out. */
struct string_list *string_separate(const char *text, const char *delimiter);

/* Appends the fields of string_separate to list; false as string_separate
 * gives NULL. */
bool string_separate_noalloc(struct string_list *list, const char *text, const char *delimiter);

/* 1 + the index of the first element equal to text ignoring ASCII case; 0
 * when none matches or an argument is NULL. */
int string_list_find_elem(const struct string_list *list, const char *text);

/* True when an element equals text, or prefix followed by text, ignoring
 * ASCII case. prefix + text is cut to 254 characters. */
bool string_list_find_elem_prefix(const struct string_list *list, const char *prefix, const char *text);

/* A copy of list: texts copied (an empty text becomes NULL), attr kept,
 * userdata NULL. NULL for a NULL list or when memory runs out. */
struct string_list *string_list_clone(const struct string_list *list);

#ifdef __cplusplus
}
#endif

#endif
