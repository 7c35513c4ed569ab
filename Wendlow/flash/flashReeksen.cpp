/*
 * Runs the J-Link library call sequences for writing an image and for erasing flash, and turns a
 * failing EndDownload code into text. schrijf wraps one WriteMem in BeginDownload and EndDownload.
 * wis finds the selected device, halts it unless it reports halted, takes its flash areas from the
 * device record and writes 0xFF over them inside one download. Both return structs that hold each
 * library result, so the caller decides what to report.
 */
#include "flash/flashReeksen.h"

#include <algorithm>
#include <iterator>
#include <wx/intl.h>

namespace flash {

// EndDownload runs even after a failed WriteMem, so the library leaves download mode; both codes
// are kept because either may fail on its own.
SchrijfUitkomst schrijf(const JLinkApi& jlink, uint32_t adres, const std::vector<uint8_t>& beeld) {
    SchrijfUitkomst uitkomst;
    jlink.JLINKARM_BeginDownload(0);
    uitkomst.schrijven =
        jlink.JLINKARM_WriteMem(adres, static_cast<U32>(beeld.size()), beeld.data());
    uitkomst.einde = jlink.JLINKARM_EndDownload();
    return uitkomst;
}

wxString eindDownloadFout(int einde) {
    switch (einde) {
    case JLINK_FLASH_ERR_GENERIC:
        return _("Segger JLink generic error.");
    case JLINK_FLASH_ERR_COMPARE:
        return _("Error during compare phase (checking if flash content already matches the "
                 "programming data)");
    case JLINK_FLASH_ERR_PROGRAM:
        return _("Error during program/erase phase");
    case JLINK_FLASH_ERR_VERIFY:
        return _("Error during verification phase.");
    default:
        return wxString::Format(_("The flash download ended with error code %d."), einde);
    }
}

WisUitkomst wis(const JLinkApi& jlink, uint32_t stuk) {
    WisUitkomst uitkomst;
    const int index = jlink.JLINKARM_DEVICE_GetIndex(nullptr);
    if (index == -1) {
        uitkomst.geenDevice = true;
        return uitkomst;
    }
    uitkomst.runToestand = jlink.JLINKARM_IsHalted();
    if (uitkomst.runToestand <= 0)
        jlink.JLINKARM_Halt();

    JLINKARM_DEVICE_INFO info = {};
    info.SizeOfStruct = sizeof info;
    jlink.JLINKARM_DEVICE_GetInfo(index, &info);
    uitkomst.deviceNaam = info.sName ? wxString::FromUTF8(info.sName) : wxString();

    std::vector<JLINKARM_FLASH_AREA> gebieden;
    for (const JLINKARM_FLASH_AREA& gebied : info.aFlashArea) {
        if (gebied.Size == 0)
            break;
        // Summed in 64 bits so the end cannot wrap: Addr 0xFFFF0000 with Size 0x20000 ends at
        // 0x100010000, above 2^32.
        if (uint64_t{gebied.Addr} + gebied.Size > (uint64_t{1} << 32)) {
            uitkomst.ongeldigGebied = true;
            uitkomst.gebied = gebied;
            return uitkomst;
        }
        gebieden.push_back(gebied);
    }
    uitkomst.maximumBereikt = gebieden.size() == std::size(info.aFlashArea);
    if (gebieden.empty())
        return uitkomst;

    const std::vector<uint8_t> leeg(stuk, 0xFF);
    jlink.JLINKARM_BeginDownload(0);
    // After a refused write the rest is not sent; the download is still
    // ended, so the library leaves its download state.
    for (const JLINKARM_FLASH_AREA& gebied : gebieden) {
        // After the first negative write, later areas skip their loop but still count in gebieden.
        // A 0x28000-byte area with stuk 0x10000 is written as 0x10000, 0x10000 and then 0x8000
        // bytes.
        for (uint64_t gedaan = 0; gedaan < gebied.Size && uitkomst.eersteSchrijfFout == 0;
             gedaan += stuk) {
            const U32 n = static_cast<U32>(std::min<uint64_t>(stuk, gebied.Size - gedaan));
            const int w =
                jlink.JLINKARM_WriteMem(static_cast<U32>(gebied.Addr + gedaan), n, leeg.data());
            if (w < 0)
                uitkomst.eersteSchrijfFout = w;
        }
        ++uitkomst.gebieden;
    }
    uitkomst.einde = jlink.JLINKARM_EndDownload();
    return uitkomst;
}

} // namespace flash
