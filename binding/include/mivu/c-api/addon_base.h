/*
 * The add-on interface between the media center (the host) and an add-on file:
 * status and log codes, instance type numbers, the interface record handed to
 * ADDON_Create, the add-on's own callback table, the instance records and the
 * three exported entry points.
 *
 * Ownership: every record here is allocated, owned and freed by the host. An
 * add-on only writes the fields documented as its own.
 */
#ifndef MIVU_C_API_ADDON_BASE_H
#define MIVU_C_API_ADDON_BASE_H

#include <stdbool.h>
#include <stdint.h>

#include "abi_check.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MIVU_ADDON_EXPORT __attribute__((visibility("default")))

/* Answer of the add-on to the host's calls. 32-bit. */
typedef enum ADDON_STATUS {
  ADDON_STATUS_SUCCESS = 0,
  ADDON_STATUS_RESTART_NEEDED = 2,
  /* A setting or instance type the add-on does not handle. */
  ADDON_STATUS_UNHANDLED = 4,
  /* A consistency failure of the binding or a failed instance start. */
  ADDON_STATUS_FAILED = 5,
  /* Default answer of the create-instance operations. */
  ADDON_STATUS_UNSUPPORTED = 6
} ADDON_STATUS;
MIVU_ABI_CHECK(sizeof(ADDON_STATUS) == 4, "ADDON_STATUS is 32-bit");

/* Log levels of the host's log call. 32-bit. */
typedef enum ADDON_LOG {
  ADDON_LOG_DEBUG = 0,
  ADDON_LOG_INFO = 1,
  ADDON_LOG_WARNING = 2,
  ADDON_LOG_ERROR = 3,
  /* Used only by the binding's own consistency messages. */
  ADDON_LOG_CRITICAL = 4
} ADDON_LOG;
MIVU_ABI_CHECK(sizeof(ADDON_LOG) == 4, "ADDON_LOG is 32-bit");

/*
 * Interface types. The global types 0-6 name the host's shared tables, the
 * instance types 102-113 name instance kinds. Every type has a version in the
 * add-on's ADDON_GetTypeVersion and ADDON_GetTypeMinVersion tables.
 */
enum {
  ADDON_TYPE_GLOBAL_FIRST = 0,
  ADDON_TYPE_GLOBAL_LAST = 6,
  ADDON_TYPE_INSTANCE_FIRST = 102,
  ADDON_TYPE_INSTANCE_LAST = 113
};

/* Instance types created by this project's add-ons. */
enum {
  ADDON_INSTANCE_PVR = 107,
  ADDON_INSTANCE_VFS = 110,
  ADDON_INSTANCE_IMAGEDECODER = 111
};

struct ADDON_HOST_CALLBACKS;              /* host_services.h */
struct MIVU_ADDON_INSTANCE_STRUCT;

/* Kind records, one per instance kind; each is declared in its own header. */
struct AddonInstance_PVR;                 /* pvr.h */
struct AddonInstance_VFSEntry;            /* vfs.h */
struct AddonInstance_ImageDecoder;        /* image_decoder.h */

/*
 * What the host tells an add-on about an instance it asks for. Host-owned,
 * valid while the instance exists.
 */
typedef struct MIVU_ADDON_INSTANCE_INFO {
  /* One of the instance types; 32-bit in the first pointer-sized slot. */
  uint32_t type;
  uint32_t reserved_type_padding;
  /* Instance id, a NUL-terminated host text; never null. */
  const char* id;
  /* The host's own; the add-on does not read them. */
  void* reserved_host[2];
  /*
   * An existing instance object of this add-on that is asked first to create
   * the new instance, or null for a top-level instance.
   */
  void* parent;
} MIVU_ADDON_INSTANCE_INFO;
MIVU_ABI_CHECK(offsetof(MIVU_ADDON_INSTANCE_INFO, type) == 0, "info type");
MIVU_ABI_CHECK(offsetof(MIVU_ADDON_INSTANCE_INFO, id) == MIVU_SLOT(1), "info id");
MIVU_ABI_CHECK(offsetof(MIVU_ADDON_INSTANCE_INFO, parent) == MIVU_SLOT(4), "info parent");
MIVU_ABI_CHECK(sizeof(MIVU_ADDON_INSTANCE_INFO) == MIVU_SLOT(5), "info size");

/*
 * Setting changes of one instance. Filled by the add-on when it creates the
 * instance object; the host passes the instance handle as first argument and
 * may call from any thread. The texts are the host's, valid during the call.
 */
typedef struct MIVU_ADDON_INSTANCE_SETTING_CALLBACKS {
  ADDON_STATUS (*setting_change_string)(void* instance, const char* name, const char* value);
  ADDON_STATUS (*setting_change_boolean)(void* instance, const char* name, bool value);
  ADDON_STATUS (*setting_change_integer)(void* instance, const char* name, int value);
  ADDON_STATUS (*setting_change_float)(void* instance, const char* name, float value);
} MIVU_ADDON_INSTANCE_SETTING_CALLBACKS;
MIVU_ABI_CHECK(sizeof(MIVU_ADDON_INSTANCE_SETTING_CALLBACKS) == MIVU_SLOT(4), "setting callbacks size");

/*
 * One instance, host-owned, passed to create and destroy instance. The add-on
 * writes `instance` (its object, or null once the object is gone) and fills
 * the tables that `settings` and `kind` point to.
 */
typedef struct MIVU_ADDON_INSTANCE_STRUCT {
  const MIVU_ADDON_INSTANCE_INFO* info;
  /* The add-on's instance object; passed back as first argument of the instance's callbacks. */
  void* instance;
  MIVU_ADDON_INSTANCE_SETTING_CALLBACKS* settings;
  /* The kind record for info->type; null when the kind has none. */
  union {
    struct AddonInstance_PVR* pvr;
    struct AddonInstance_VFSEntry* vfs;
    struct AddonInstance_ImageDecoder* imagedecoder;
    void* any;
  } kind;
} MIVU_ADDON_INSTANCE_STRUCT;
MIVU_ABI_CHECK(offsetof(MIVU_ADDON_INSTANCE_STRUCT, instance) == MIVU_SLOT(1), "instance handle");
MIVU_ABI_CHECK(offsetof(MIVU_ADDON_INSTANCE_STRUCT, settings) == MIVU_SLOT(2), "setting callbacks");
MIVU_ABI_CHECK(offsetof(MIVU_ADDON_INSTANCE_STRUCT, kind) == MIVU_SLOT(3), "kind record");
MIVU_ABI_CHECK(sizeof(MIVU_ADDON_INSTANCE_STRUCT) == MIVU_SLOT(4), "instance record size");

/*
 * The add-on's callbacks, in a host-owned table that ADDON_Create fills. The
 * first argument is the add-on object from ADDON_HOST_INTERFACE::addon. The
 * host calls them from its own threads; none throws.
 */
typedef struct ADDON_CALLBACKS {
  /* Set to null by the add-on. */
  void* reserved_0;
  /* Deletes the add-on object; null is ignored. */
  void (*destroy)(void* addon);
  /* Creates the object of one instance and stores it in instance->instance. */
  ADDON_STATUS (*create_instance)(void* addon, MIVU_ADDON_INSTANCE_STRUCT* instance);
  /* Deletes the object of one instance and clears instance->instance. */
  void (*destroy_instance)(void* addon, MIVU_ADDON_INSTANCE_STRUCT* instance);
  ADDON_STATUS (*setting_change_string)(void* addon, const char* name, const char* value);
  ADDON_STATUS (*setting_change_boolean)(void* addon, const char* name, bool value);
  ADDON_STATUS (*setting_change_integer)(void* addon, const char* name, int value);
  ADDON_STATUS (*setting_change_float)(void* addon, const char* name, float value);
} ADDON_CALLBACKS;
MIVU_ABI_CHECK(offsetof(ADDON_CALLBACKS, destroy) == MIVU_SLOT(1), "destroy");
MIVU_ABI_CHECK(offsetof(ADDON_CALLBACKS, setting_change_float) == MIVU_SLOT(7), "float setting");
MIVU_ABI_CHECK(sizeof(ADDON_CALLBACKS) == MIVU_SLOT(8), "add-on callbacks size");

/*
 * The record the host passes to ADDON_Create. It lives as long as the add-on
 * file is loaded; the add-on keeps a pointer to it.
 */
typedef struct ADDON_HOST_INTERFACE {
  /* The host's first instance record; compared only in single-instance mode. */
  MIVU_ADDON_INSTANCE_STRUCT* first_instance;
  /* Written by ADDON_Create: the add-on object, first argument of ADDON_CALLBACKS. */
  void* addon;
  /* An instance object that is the add-on at the same time; null in practice. */
  void* single_instance;
  /* The host's services; never null. */
  struct ADDON_HOST_CALLBACKS* to_host;
  /* The host-owned table that ADDON_Create fills; never null. */
  ADDON_CALLBACKS* to_addon;
} ADDON_HOST_INTERFACE;
MIVU_ABI_CHECK(offsetof(ADDON_HOST_INTERFACE, addon) == MIVU_SLOT(1), "add-on object");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_INTERFACE, single_instance) == MIVU_SLOT(2), "single instance");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_INTERFACE, to_host) == MIVU_SLOT(3), "host callbacks");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_INTERFACE, to_addon) == MIVU_SLOT(4), "add-on callbacks");
MIVU_ABI_CHECK(sizeof(ADDON_HOST_INTERFACE) == MIVU_SLOT(5), "interface record size");

/*
 * Entry points every add-on file exports.
 * ADDON_Create: called once after loading; returns the add-on's start status.
 * ADDON_GetTypeVersion / ADDON_GetTypeMinVersion: the version text the add-on
 * was built with, and the oldest host version it accepts, for one interface
 * type; "0.0.0" for a type the add-on does not use. The texts are static.
 */
typedef ADDON_STATUS (*ADDON_Create_t)(ADDON_HOST_INTERFACE* interface_record);
typedef const char* (*ADDON_GetTypeVersion_t)(int type);
typedef const char* (*ADDON_GetTypeMinVersion_t)(int type);

MIVU_ADDON_EXPORT ADDON_STATUS ADDON_Create(ADDON_HOST_INTERFACE* interface_record);
MIVU_ADDON_EXPORT const char* ADDON_GetTypeVersion(int type);
MIVU_ADDON_EXPORT const char* ADDON_GetTypeMinVersion(int type);

#ifdef __cplusplus
}
#endif

#endif /* MIVU_C_API_ADDON_BASE_H */
