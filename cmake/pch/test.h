// What every test program reads: the standard headers and GoogleTest's, parsed once a build.
#pragma once
#include "std.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
