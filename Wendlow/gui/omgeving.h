#pragma once
// What every panel works with: the model it shows and changes, the job
// controller that runs its probe work, and the reporter its lines go to.
class Model;
class TaakBeheer;
class Melder;

struct Omgeving {
    Model& model;
    TaakBeheer& taken;
    Melder& melder;
};
