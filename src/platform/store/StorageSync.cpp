/*
 * Does nothing, so natively a call after a write costs nothing.
 */
#include "platform/store/StorageSync.h"

void StorageSync::Persist() {}
