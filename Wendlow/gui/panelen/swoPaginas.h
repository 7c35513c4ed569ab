#pragma once
class RegelPaneel;

// The two SWO pages the trace goes to.
struct SwoPaginas {
    RegelPaneel* formatted;
    RegelPaneel* rauw;
};
