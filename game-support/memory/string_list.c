/*
 * Keeps an array of heap-copied strings that doubles when it fills up. Appending, splitting and
 * separating all go through one helper that grows the array first, then copies the text and only
 * then raises the size, so a failure never exposes a half-filled element. The functions that build
 * a new list create it, fill it through their appending counterpart and free it again if that
 * fails. Searching folds ASCII letters only and so does not depend on the locale.
 */
#include "string_list.h"

#include <stdlib.h>
#include <string.h>

enum { INITIAL_SLOTS = 32, PREFIX_BUFFER_SIZE = 255 };

/* The source need not be terminated at length, which lets the splitters copy a token straight out
   of the middle of a larger text. */
static char *copy_text(const char *text, size_t length) {
  char *copy = (char *)malloc(length + 1);
  if (!copy)
    return NULL;
  memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

/* Resetting the fields leaves a list that can be released again or appended to, since growing from
   a cap of 0 starts a new array. */
static void free_elements(struct string_list *list) {
  size_t i;
  for (i = 0; i < list->size; i++) {
    free(list->elems[i].data);
    free(list->elems[i].userdata);
  }
  free(list->elems);
  list->elems = NULL;
  list->size = 0;
  list->cap = 0;
}

bool string_list_initialize(struct string_list *list) {
  struct string_list_elem *elems;
  if (!list)
    return false;
  elems = (struct string_list_elem *)calloc(INITIAL_SLOTS, sizeof(*elems));
  if (!elems) {
    free_elements(list);
    return false;
  }
  list->elems = elems;
  list->size = 0;
  list->cap = INITIAL_SLOTS;
  return true;
}

bool string_list_deinitialize(struct string_list *list) {
  if (!list)
    return false;
  free_elements(list);
  return true;
}

struct string_list *string_list_new(void) {
  struct string_list *list = (struct string_list *)calloc(1, sizeof(*list));
  if (!list)
    return NULL;
  if (!string_list_initialize(list)) {
    free(list);
    return NULL;
  }
  return list;
}

void string_list_free(struct string_list *list) {
  if (!list)
    return;
  free_elements(list);
  free(list);
}

static bool grow(struct string_list *list) {
  /* A cap of 0 occurs after a release and cannot be doubled, so it restarts at the initial count. */
  size_t new_cap = list->cap ? list->cap * 2 : INITIAL_SLOTS;
  struct string_list_elem *elems;
  /* The first test catches a doubling that wrapped round, the second a byte count that would not
     fit in size_t. */
  if (new_cap < list->cap || new_cap > SIZE_MAX / sizeof(*elems))
    return false;
  /* The result goes to a local first because a failed realloc leaves the old array alive, and the
     list must keep pointing at it. */
  elems = (struct string_list_elem *)realloc(list->elems, new_cap * sizeof(*elems));
  if (!elems)
    return false;
  /* realloc does not clear the added part; this keeps the slots past size zeroed. */
  memset(elems + list->cap, 0, (new_cap - list->cap) * sizeof(*elems));
  list->elems = elems;
  list->cap = new_cap;
  return true;
}

static bool append_copy(struct string_list *list, const char *text, size_t length,
                        union string_list_elem_attr attr) {
  char *copy;
  if (list->size >= list->cap && !grow(list))
    return false;
  copy = copy_text(text, length);
  if (!copy)
    return false;
  list->elems[list->size].data = copy;
  list->elems[list->size].userdata = NULL;
  list->elems[list->size].attr = attr;
  list->size++;
  return true;
}

bool string_list_append(struct string_list *list, const char *text, union string_list_elem_attr attr) {
  if (!list || !text)
    return false;
  return append_copy(list, text, strlen(text), attr);
}

bool string_list_append_n(struct string_list *list, const char *text, size_t length,
                          union string_list_elem_attr attr) {
  if (!list || !text)
    return false;
  /* strnlen stops at the terminator or at length, so text may be unterminated if it has at least
     length readable bytes. */
  return append_copy(list, text, strnlen(text, length), attr);
}

bool string_list_set(struct string_list *list, size_t index, const char *text) {
  char *copy;
  if (!list || !text || index >= list->size)
    return false;
  /* Copying before freeing keeps the old text when memory runs out, and lets text point into the
     very string being replaced. The element's userdata and attr stay as they were. */
  copy = copy_text(text, strlen(text));
  if (!copy)
    return false;
  free(list->elems[index].data);
  list->elems[index].data = copy;
  return true;
}

/* Appends text at *length, cut so that buffer keeps its terminator. */
static void append_cut(char *buffer, size_t size, size_t *length, const char *text) {
  /* Needs *length below size, otherwise the subtraction wraps. Once the buffer is full, room is 0
     and further calls change nothing. */
  size_t room = size - 1 - *length;
  size_t count = strlen(text);
  if (count > room)
    count = room;
  memcpy(buffer + *length, text, count);
  *length += count;
  buffer[*length] = '\0';
}

void string_list_join_concat(char *buffer, size_t size, const struct string_list *list, const char *delimiter) {
  size_t length;
  size_t i;
  if (!buffer || !list || list->size == 0)
    return;
  length = strnlen(buffer, size);
  if (length >= size)
    return;
  for (i = 0; i < list->size; i++) {
    append_cut(buffer, size, &length, list->elems[i].data ? list->elems[i].data : "");
    /* The delimiter goes only between elements; a NULL one joins them directly. */
    if (delimiter && i + 1 < list->size)
      append_cut(buffer, size, &length, delimiter);
  }
}

bool string_split_noalloc(struct string_list *list, const char *text, const char *delimiters) {
  union string_list_elem_attr attr;
  const char *cursor = text;
  if (!list || !text || !delimiters)
    return false;
  attr.i = 0;
  while (*cursor) {
    size_t token;
    /* Skipping a whole run of delimiters is what drops empty tokens. For ",a,,b," the passes yield
       "a" and "b", then the last comma is skipped and a token length of 0 at the terminator ends
       the loop. */
    cursor += strspn(cursor, delimiters);
    token = strcspn(cursor, delimiters);
    if (token == 0)
      break;
    if (!append_copy(list, cursor, token, attr))
      return false;
    cursor += token;
  }
  return true;
}

struct string_list *string_split(const char *text, const char *delimiters) {
  struct string_list *list;
  if (!text || !delimiters)
    return NULL;
  list = string_list_new();
  if (list && !string_split_noalloc(list, text, delimiters)) {
    string_list_free(list);
    return NULL;
  }
  return list;
}

bool string_separate_noalloc(struct string_list *list, const char *text, const char *delimiter) {
  union string_list_elem_attr attr;
  size_t delimiter_length;
  const char *field = text;
  if (!list || !text || !delimiter || !*delimiter)
    return false;
  attr.i = 0;
  delimiter_length = strlen(delimiter);
  /* Each pass appends one field, even an empty one, so n delimiters give n + 1 fields and an empty
     text gives one empty field. */
  for (;;) {
    const char *end = strstr(field, delimiter);
    size_t length = end ? (size_t)(end - field) : strlen(field);
    if (!append_copy(list, field, length, attr))
      return false;
    if (!end)
      return true;
    /* After a trailing delimiter this points at the terminator, and the next pass appends the
       final empty field. */
    field = end + delimiter_length;
  }
}

struct string_list *string_separate(const char *text, const char *delimiter) {
  struct string_list *list;
  if (!text || !delimiter || !*delimiter)
    return NULL;
  list = string_list_new();
  if (list && !string_separate_noalloc(list, text, delimiter)) {
    string_list_free(list);
    return NULL;
  }
  return list;
}

static int ascii_lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

static bool equal_ignoring_ascii_case(const char *a, const char *b) {
  while (*a && ascii_lower((unsigned char)*a) == ascii_lower((unsigned char)*b)) {
    a++;
    b++;
  }
  /* Both are at their terminator only when the texts are equal. After a mismatch the bytes differ,
     and "ab" against "abc" compares the terminator with 'c'. */
  return *a == *b;
}

int string_list_find_elem(const struct string_list *list, const char *text) {
  size_t i;
  if (!list || !text)
    return 0;
  for (i = 0; i < list->size; i++) {
    if (list->elems[i].data && equal_ignoring_ascii_case(list->elems[i].data, text))
      return (int)(i + 1);
  }
  return 0;
}

bool string_list_find_elem_prefix(const struct string_list *list, const char *prefix, const char *text) {
  char prefixed[PREFIX_BUFFER_SIZE];
  size_t length = 0;
  size_t i;
  if (!list || !text)
    return false;
  prefixed[0] = '\0';
  append_cut(prefixed, sizeof(prefixed), &length, prefix ? prefix : "");
  append_cut(prefixed, sizeof(prefixed), &length, text);
  for (i = 0; i < list->size; i++) {
    const char *data = list->elems[i].data;
    /* The bare text is compared in full; only the prefixed form is subject to the cut. A NULL
       prefix counts as empty. */
    if (data && (equal_ignoring_ascii_case(data, text) || equal_ignoring_ascii_case(data, prefixed)))
      return true;
  }
  return false;
}

struct string_list *string_list_clone(const struct string_list *list) {
  struct string_list *clone;
  size_t slots;
  size_t i;
  if (!list)
    return NULL;
  clone = (struct string_list *)calloc(1, sizeof(*clone));
  if (!clone)
    return NULL;
  slots = list->cap > list->size ? list->cap : list->size;
  /* At least one slot, so that an empty source still gives a live array. */
  clone->elems = (struct string_list_elem *)calloc(slots ? slots : 1, sizeof(*clone->elems));
  if (!clone->elems) {
    free(clone);
    return NULL;
  }
  /* For a source without slots this stays 0 although one slot was allocated, so the first append
     reallocates the array to the initial count. */
  clone->cap = slots;
  for (i = 0; i < list->size; i++) {
    const char *data = list->elems[i].data;
    clone->elems[i].attr = list->elems[i].attr;
    if (data && *data) {
      clone->elems[i].data = copy_text(data, strlen(data));
      if (!clone->elems[i].data) {
        /* The size is still 0 here, so it is set to the number of finished elements to have their
           texts freed as well. */
        clone->size = i;
        string_list_free(clone);
        return NULL;
      }
    }
  }
  clone->size = list->size;
  return clone;
}
