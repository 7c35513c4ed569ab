#pragma once
// Our own declarations of the J-Link library's C interface: the functions the
// program calls, the records it exchanges and what their results mean.
//
// Life cycle of a probe session: select a probe (EMU_SelectByUSBSN or
// EMU_SelectIPBySN), Open, ExecCommand("device=..."), select the interface
// (Connect for JTAG, TIF_Select for SWD), use it (speed, memory, run control,
// flash downloads), Close. The library keeps this one session as global state
// and is called from one thread only (the window's probe worker).
#include <cstddef>
#include <cstdint>

extern "C" {

typedef uint32_t U32;
typedef uint16_t U16;
typedef uint8_t U8;

// One probe as discovered on USB or the network (264 bytes).
struct JLINKARM_EMU_CONNECT_INFO {
    U32 SerialNumber;   // 0
    U32 Connection;     // 4: 1 USB, 2 IP
    U32 USBAddr;        // 8
    U8 aIPAddr[16];     // 12: IPv4 in bytes 12..15, lowest byte first
    U8 aReserved1[22];  // 28
    char acProduct[32]; // 50
    U8 aReserved2[182]; // 82
};

// Probe pin and supply status; only the target voltage is used.
struct JLINKARM_HW_STATUS {
    U16 VTarget; // mV
    U8 tck, tdi, tdo, tms, tres, trst;
};

struct JLINKARM_FLASH_AREA {
    U32 Addr;
    U32 Size;
};

// Device information, as DEVICE_GetInfo fills it; the caller sets
// SizeOfStruct first. 568 bytes on 64-bit hosts, 556 on 32-bit ones: the
// named fields keep the padding right on either.
struct JLINKARM_DEVICE_INFO {
    U32 SizeOfStruct;
    const char* sName;
    U32 CoreId;
    U32 FlashAddr;
    U32 RAMAddr;
    char EndianMode;
    U32 FlashSize;
    U32 RAMSize;
    const char* sManu;
    JLINKARM_FLASH_AREA aFlashArea[32]; // ended by an area of size 0
    JLINKARM_FLASH_AREA aRAMArea[32];
    U32 Core;
};

enum JLINKARM_RESET_TYPE { JLINKARM_RESET_TYPE_NORMAL = 0 };

// Host interfaces for EMU_GetList.
enum { JLINKARM_HOSTIF_USB = 1, JLINKARM_HOSTIF_IP = 2 };
// Target interface bits of TIF_GetAvailable and values of TIF_Select.
enum { JLINKARM_TIF_JTAG = 0, JLINKARM_TIF_SWD = 1 };

// Results of EndDownload: 0 or more is success. Memory functions may also
// give the library-wide codes from -256 down to -274.
enum {
    JLINK_FLASH_ERR_GENERIC = -1,
    JLINK_FLASH_ERR_COMPARE = -2,
    JLINK_FLASH_ERR_PROGRAM = -3,
    JLINK_FLASH_ERR_VERIFY = -4,
};

// Commands of SWO_Control.
enum { JLINKARM_SWO_CMD_FLUSH = 2, JLINKARM_SWO_CMD_GET_NUM_BYTES = 10 };

// Real-Time Transfer: ring buffers in target RAM that the library reads and
// writes in the background while the core runs.
enum {
    JLINKARM_RTTERMINAL_CMD_START = 0,
    JLINKARM_RTTERMINAL_CMD_STOP = 1,
    JLINKARM_RTTERMINAL_CMD_GETDESC = 2,
    JLINKARM_RTTERMINAL_CMD_GETNUMBUF = 3,
    JLINKARM_RTTERMINAL_CMD_GETSTAT = 4,
};
enum { JLINKARM_RTTERMINAL_BUFFER_DIR_UP = 0, JLINKARM_RTTERMINAL_BUFFER_DIR_DOWN = 1 };
// GETNUMBUF and GETDESC answer this while the control block is still sought.
enum { JLINKARM_RTTERMINAL_SEARCHING = -2 };

typedef struct {
    U32 ConfigBlockAddress; // 0: search
    U32 Dummy0, Dummy1, Dummy2;
} JLINK_RTTERMINAL_START;

typedef struct {
    U8 InvalidateTargetCB;
    U8 acDummy[3];
    U32 Dummy0, Dummy1, Dummy2;
} JLINK_RTTERMINAL_STOP;

typedef struct {
    int BufferIndex; // in
    U32 Direction;   // in
    char acName[32];
    U32 SizeOfBuffer;
    U32 Flags;
} JLINK_RTTERMINAL_BUFDESC;

typedef struct {
    U32 NumBytesTransferred;
    U32 NumBytesRead;
    int HostOverflowCount;
    int IsRunning;
    int NumUpBuffers;
    int NumDownBuffers;
    U32 Reserved0, Reserved1;
} JLINK_RTTERMINAL_STATUS;

// Called by the library during EndDownload with the phase ("Compare",
// "Erase", "Program", "Verify"), a progress text and 0..100 percent.
typedef void (*JLINK_FLASH_PROGRESS_CB)(const char* sAction, const char* sProg, int Percentage);

} // extern "C"

static_assert(sizeof(JLINKARM_EMU_CONNECT_INFO) == 264);
static_assert(offsetof(JLINKARM_EMU_CONNECT_INFO, SerialNumber) == 0);
static_assert(offsetof(JLINKARM_EMU_CONNECT_INFO, aIPAddr) == 12);
static_assert(offsetof(JLINKARM_EMU_CONNECT_INFO, acProduct) == 50);
static_assert(sizeof(JLINKARM_HW_STATUS) == 8);
static_assert(sizeof(JLINK_RTTERMINAL_START) == 16 && sizeof(JLINK_RTTERMINAL_STOP) == 16);
static_assert(sizeof(JLINK_RTTERMINAL_BUFDESC) == 48 && sizeof(JLINK_RTTERMINAL_STATUS) == 32);
static_assert(offsetof(JLINKARM_HW_STATUS, VTarget) == 0);
static_assert(sizeof(void*) != 8 || (sizeof(JLINKARM_DEVICE_INFO) == 568 &&
                                     offsetof(JLINKARM_DEVICE_INFO, aFlashArea) == 48));
static_assert(sizeof(void*) != 4 || (sizeof(JLINKARM_DEVICE_INFO) == 556 &&
                                     offsetof(JLINKARM_DEVICE_INFO, aFlashArea) == 36));

// Every function, once: return type, name, parameter list. The loader builds
// its table of pointers from this list and the simulator its exports, so the
// two cannot drift apart. Boolean answers are declared char: only the low
// byte of such a result is meaningful. IsHalted is declared signed char: it
// answers -1 on an error, and plain char is unsigned on ARM hosts.
//
// What the results mean, where the program depends on it:
//   Open                 null, else an error text (also for a failed SelectIPBySN)
//   EMU_SelectByUSBSN    < 0: no such probe on USB
//   EMU_SelectIPBySN     nothing: the following Open tells
//   EMU_GetNumDevices    USB probes only
//   EMU_GetList          probes found on those interfaces (also with no
//                        records, or more than MaxInfos); < 0 error
//   Connect, WriteMem    < 0 error; WriteMem else the bytes taken
//   ReadMem              0 success, anything else a failure (1 as a rule)
//   ReadMemU32           items read; < 0 error
//   IsHalted             > 0 halted, 0 running, < 0 error
//   DEVICE_GetInfo       the number of devices known; may leave the record empty
// clang-format off
#define JLINKARM_FUNCTIES(X)                                                                       \
    X(const char*, JLINKARM_Open, (void))                                                          \
    X(void, JLINKARM_Close, (void))                                                                \
    X(char, JLINKARM_IsOpen, (void))                                                               \
    X(char, JLINKARM_IsConnected, (void))                                                          \
    X(int, JLINKARM_HasError, (void))                                                             \
    X(void, JLINKARM_ClrError, (void))                                                             \
    X(int, JLINKARM_EMU_SelectByUSBSN, (U32 SerialNo))                                             \
    X(void, JLINKARM_EMU_SelectIPBySN, (U32 SerialNo))                                              \
    X(char, JLINKARM_EMU_IsConnected, (void))                                                      \
    X(U32, JLINKARM_EMU_GetNumDevices, (void))                                                     \
    X(int, JLINKARM_EMU_GetList, (int HostIFs, JLINKARM_EMU_CONNECT_INFO* paConnectInfo,           \
                                  int MaxInfos))                                                   \
    X(void, JLINKARM_EMU_GetProductName, (char* pBuffer, U32 BufferSize))                          \
    X(U32, JLINKARM_UpdateFirmwareIfNewer, (void))                                                 \
    X(int, JLINKARM_ExecCommand, (const char* sIn, char* sError, int BufferSize))                  \
    X(void, JLINKARM_TIF_GetAvailable, (U32 * pMask))                                              \
    X(int, JLINKARM_TIF_Select, (int Interface))                                                   \
    X(int, JLINKARM_Connect, (void))                                                               \
    X(int, JLINKARM_SetInitRegsOnReset, (int v))                                                  \
    X(void, JLINKARM_SetSpeed, (U32 Speed))                                                        \
    X(void, JLINKARM_SetMaxSpeed, (void))                                                          \
    X(U16, JLINKARM_GetSpeed, (void))                                                              \
    X(U32, JLINKARM_GetDLLVersion, (void))                                                         \
    X(const char*, JLINKARM_GetCompileDateTime, (void))                                            \
    X(void, JLINKARM_GetFirmwareString, (char* s, int BufferSize))                                 \
    X(int, JLINKARM_GetHardwareVersion, (void))                                                    \
    X(U32, JLINKARM_GetId, (void))                                                                 \
    X(U32, JLINKARM_CORE_GetFound, (void))                                                         \
    X(void, JLINKARM_Core2CoreName, (U32 Core, char* pBuffer, unsigned BufferSize))                \
    X(int, JLINKARM_GetHWStatus, (JLINKARM_HW_STATUS * pStat))                                     \
    X(int, JLINKARM_SWO_GetCompatibleSpeeds, (U32 CPUSpeed, U32 MaxSWOSpeed, U32 * paSupportedSpeeds, \
                                              U32 NumEntries))                                     \
    X(signed char, JLINKARM_IsHalted, (void))                                                             \
    X(char, JLINKARM_Halt, (void))                                                                 \
    X(void, JLINKARM_Go, (void))                                                                   \
    X(int, JLINKARM_SetResetType, (int ResetType))                                                 \
    X(int, JLINKARM_GetResetTypeDesc, (int ResetType, const char** psResetName,                    \
                                       const char** psResetDesc))                                  \
    X(void, JLINKARM_SetResetDelay, (int ms))                                                      \
    X(int, JLINKARM_Reset, (void))                                                                 \
    X(int, JLINKARM_ReadMemU32, (U32 Addr, U32 NumItems, U32 * pData, U8 * pStatus))               \
    X(int, JLINKARM_ReadMem, (U32 Addr, U32 NumBytes, void* pData))                                \
    X(void, JLINKARM_BeginDownload, (U32 Flags))                                                   \
    X(int, JLINKARM_WriteMem, (U32 Addr, U32 Count, const void* pData))                            \
    X(int, JLINKARM_EndDownload, (void))                                                           \
    X(int, JLINKARM_DEVICE_GetIndex, (const char* sDeviceName))                                    \
    X(int, JLINKARM_DEVICE_GetInfo, (int DeviceIndex, JLINKARM_DEVICE_INFO * pDeviceInfo))

// Functions a library may lack: the program does without them.
//   SWO_EnableTarget     Mode 0 is UART (Manchester is not used); < 0 error
//   SWO_Control          GET_NUM_BYTES: the bytes captured; FLUSH: drops the
//                        U32 count p points at; < 0 error
//   SWO_Read             copies from Offset, *pNumBytes in: room, out: copied;
//                        takes nothing out of the buffer (FLUSH does)
//   ReadMemEx            the bytes read, < 0 error; reads while a Cortex-M core
//                        runs (Flags 0: the library picks the access width)
//   RTTERMINAL_Control   >= 0 success, < 0 error; GETNUMBUF and GETDESC -2
//                        until the control block is found; STOP 0 when RTT
//                        ran, 1 when it did not
//   RTTERMINAL_Read      bytes from the library's copy of an up buffer; < 0 error
//   RTTERMINAL_Write     bytes taken into a down buffer, maybe fewer than
//                        given (the target's buffer is full); < 0 error
#define JLINKARM_OPTIONELE_FUNCTIES(X)                                                             \
    X(void, JLINK_SetFlashProgProgressCallback, (JLINK_FLASH_PROGRESS_CB pfOnFlashProgress))      \
    X(int, JLINKARM_SWO_EnableTarget, (U32 CPUSpeedHz, U32 SWOSpeedHz, int Mode, U32 PortMask))    \
    X(int, JLINKARM_SWO_DisableTarget, (U32 PortMask))                                             \
    X(int, JLINKARM_SWO_Control, (U32 Cmd, void* p))                                               \
    X(void, JLINKARM_SWO_Read, (U8 * pData, U32 Offset, U32 * pNumBytes))                          \
    X(int, JLINK_RTTERMINAL_Control, (U32 Cmd, void* p))                                            \
    X(int, JLINK_RTTERMINAL_Read, (U32 BufferIndex, char* sBuffer, U32 BufferSize))                 \
    X(int, JLINK_RTTERMINAL_Write, (U32 BufferIndex, const char* sBuffer, U32 BufferSize))          \
    X(int, JLINKARM_ReadMemEx, (U32 Addr, U32 NumBytes, void* pData, U32 Flags))
// clang-format on

// The library as a table of function pointers, filled by the loader (or by a
// test with functions of its own).
struct JLinkApi {
#define JLINK_API_VELD(ret, naam, args) ret(*naam) args = nullptr;
    JLINKARM_FUNCTIES(JLINK_API_VELD)
    JLINKARM_OPTIONELE_FUNCTIES(JLINK_API_VELD)
#undef JLINK_API_VELD
};
