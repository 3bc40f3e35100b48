// Owning pointers for the GLib objects that the secret-store client handles.
#pragma once

#include <glib-object.h>

#include <memory>

namespace shared_signin {

// Drops one reference, so wrap only a pointer whose reference the caller owns; a borrowed one
// needs g_object_ref first.
struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// unique_ptr does not run its deleter on null, so a GError that was never set can be held too.
struct GErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct GHashTableUnref {
  void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using GHashTablePtr = std::unique_ptr<GHashTable, GHashTableUnref>;

struct GFree {
  void operator()(gpointer memory) const { g_free(memory); }
};
using GCharPtr = std::unique_ptr<gchar, GFree>;

}  // namespace shared_signin
