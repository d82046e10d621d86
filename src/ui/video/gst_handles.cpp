// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/video/gst_handles.h"

#include <gst/gst.h>

namespace velorix {

// Drops the handles' references here, so that their header does without GStreamer's own.
void GstObjectUnref::unref(void *object)
{
    gst_object_unref(object);
}

void GstSampleUnref::operator()(GstSample *sample) const
{
    gst_sample_unref(sample);
}

} // namespace velorix
