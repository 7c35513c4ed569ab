#pragma once
extern const char* const* const brennikLogo;
