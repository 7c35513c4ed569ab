#pragma once
// What a user can ask the program to do, whatever control or key asks it:
// the enabling rules say when each may be done, a job names the action it
// carries out, and the window maps actions to its controls.
enum class Actie {
    Geen,
    // Probe work, each a job.
    Verbind,
    SchrijfFlash,
    Verifieer,
    LeesFlash,
    Wis,
    Halt,
    Go,
    Reset,
    UpdateFirmware,
    ZoekProbes,
    SwoSnelheden,
    Converteer,
    SchrijfRam,
    LeesGeheugen,
    // Work beside the jobs.
    SwoOpname,
    Rtt,
    Watch,
    GeheugenLive,
    // The target record and the probe set-up.
    VoegDeviceToe,
    VerwijderDevice,
    ZoekDevice,
    WijzigTarget,
    ZetGereedschapMappen,
    KiesRttBlok,
    // The tools and their options.
    GdbServer,
    GdbOpties,
    Ddd,
    SwoClient,
    SwoViewer,
    SwoOpties,
    SwoSnelheidOpties,
    GereedschapOpties,
    BewaarSpoor,
    // The window.
    Stop,
    WisLogs,
    VolgVoortgang, // the gauge
    SlaInstellingenOp,
    Altijd,
};
