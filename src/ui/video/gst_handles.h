// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

typedef struct _GstSample GstSample;

namespace velorix {

// A reference kept by a member or a container, given back once when its holder goes: any GObject
// (GStreamer's elements and pipelines, GES's assets) by gst_object_unref, a sample by
// gst_sample_unref. A reference a function holds for itself is GLib's g_autoptr / g_autofree.
struct GstObjectUnref {
    template <class T> void operator()(T *object) const { unref(object); }
    static void unref(void *object);
};
struct GstSampleUnref {
    void operator()(GstSample *sample) const;
};

template <class T> using GstObjectHandle = std::unique_ptr<T, GstObjectUnref>;
using GstSampleHandle = std::unique_ptr<GstSample, GstSampleUnref>;

} // namespace velorix
