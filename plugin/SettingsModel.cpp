#include "plugin/SettingsModel.h"

namespace {

// Made at load, before any instance, and gone only after the last.
SettingsModel model;

}  // namespace

SettingsModel& settings()
{
    return model;
}
