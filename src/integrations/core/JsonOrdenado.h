#pragma once
// The integration clients' JSON is the module's one ordered JSON.
#include "platform/core/JsonOrdenado.h"
