#pragma once
class RauwSpoor;
class RegelPaneel;

// The two SWO pages the trace goes to, and the raw page's decoder.
struct SwoPaginas {
    RegelPaneel* formatted;
    RegelPaneel* rauw;
    RauwSpoor* spoor;
};
