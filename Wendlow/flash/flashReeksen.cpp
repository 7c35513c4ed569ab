#include "flash/flashReeksen.h"

#include <wx/intl.h>

namespace flash {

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

WisUitkomst wis(const JLinkApi& jlink) {
    WisUitkomst uitkomst;
    const int index = jlink.JLINKARM_DEVICE_GetIndex(nullptr);
    if (index == -1) {
        uitkomst.geenDevice = true;
        return uitkomst;
    }
    if (!jlink.JLINKARM_IsHalted())
        jlink.JLINKARM_Halt();

    JLINKARM_DEVICE_INFO info = {};
    info.SizeOfStruct = sizeof info;
    jlink.JLINKARM_DEVICE_GetInfo(index, &info);
    uitkomst.deviceNaam = info.sName ? wxString::FromUTF8(info.sName) : wxString();

    jlink.JLINKARM_BeginDownload(0);
    for (const JLINKARM_FLASH_AREA& gebied : info.aFlashArea) {
        if (gebied.Size == 0)
            break;
        const std::vector<uint8_t> leeg(gebied.Size, 0xFF);
        const int w = jlink.JLINKARM_WriteMem(gebied.Addr, gebied.Size, leeg.data());
        if (w < 0 && uitkomst.eersteSchrijfFout == 0)
            uitkomst.eersteSchrijfFout = w;
        ++uitkomst.gebieden;
    }
    uitkomst.maximumBereikt = uitkomst.gebieden == 32;
    uitkomst.einde = jlink.JLINKARM_EndDownload();
    return uitkomst;
}

} // namespace flash
