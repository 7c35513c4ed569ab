// A library that offers only a few of the J-Link functions: the loader must
// refuse it and name what is missing.
extern "C" {
const char* JLINKARM_Open(void) {
    return nullptr;
}
void JLINKARM_Close(void) {}
unsigned JLINKARM_GetDLLVersion(void) {
    return 1;
}
}
