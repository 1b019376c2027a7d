#pragma once
// The schedule of local notifications. Its table (csvconfig/notification) and
// its loading come with the schedule.

#include "framework/MonoSingleton.h"

class NotificationManager : public GameFrameWork::MonoSingleton<NotificationManager> {};
