/*
 * Defines the shared pointer, which starts out null at load.
 */
#include "framework/core/U_Global_Library.h"

TGlobal_Library *Global_Library = nullptr;
