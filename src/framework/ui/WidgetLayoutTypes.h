#pragma once
// Teaches the layout loader the framework's widgets, the list view and the
// scroll templates, with their layout settings.

namespace GameFrameWork {

void RegisterWidgetLayoutTypes();

}  // namespace GameFrameWork
