// A bindings file of thirty methods, for timing how long declaring a class costs the build.
// `./dev bench` compiles it and prints the seconds.
#include <string>
#include <vector>

#include "core/math/vector.h"
#include "script/class_builder.h"

namespace {

// Registers ten small methods three times each under different names, which gives the builder
// thirty registrations to compile. The bodies are trivial because the cost of interest is in the
// templates behind each signature, and the signatures therefore vary over numbers, strings, a
// vector type, a list and reference parameters.
class Sample {
public:
    int A(int x) const { return x; }
    float B(float x, float y) const { return x + y; }
    std::string C(const std::string& s) const { return s; }
    bool D(bool b) const { return b; }
    void E(int, float, double) {}
    Engine::Vector3 F(const Engine::Vector3& v) const { return v; }
    std::vector<int> G(const std::vector<int>& v) const { return v; }
    // The only signature here with non-const references: two results leave through x and y besides
    // the returned bool.
    bool H(int index, int& x, int& y) const {
        x = index;
        y = index;
        return true;
    }
    double I(double a, double b, double c) const { return a + b + c; }
    int64_t J(int64_t v) const { return v; }
};

}  // namespace

// Stays outside the unnamed namespace: with external linkage the compiler has to emit the
// registrations although nothing in this file calls them.
void DeclareThirtyMethods(Engine::Script::Types& types) {
    types.Class<Sample>("Bench.Sample")
        .Constructor<>()
        .Method("A1", &Sample::A)
        .Method("B1", &Sample::B)
        .Method("C1", &Sample::C)
        .Method("D1", &Sample::D)
        .Method("E1", &Sample::E)
        .Method("F1", &Sample::F)
        .Method("G1", &Sample::G)
        .Method("H1", &Sample::H)
        .Method("I1", &Sample::I)
        .Method("J1", &Sample::J)
        .Method("A2", &Sample::A)
        .Method("B2", &Sample::B)
        .Method("C2", &Sample::C)
        .Method("D2", &Sample::D)
        .Method("E2", &Sample::E)
        .Method("F2", &Sample::F)
        .Method("G2", &Sample::G)
        .Method("H2", &Sample::H)
        .Method("I2", &Sample::I)
        .Method("J2", &Sample::J)
        .Method("A3", &Sample::A)
        .Method("B3", &Sample::B)
        .Method("C3", &Sample::C)
        .Method("D3", &Sample::D)
        .Method("E3", &Sample::E)
        .Method("F3", &Sample::F)
        .Method("G3", &Sample::G)
        .Method("H3", &Sample::H)
        .Method("I3", &Sample::I)
        .Method("J3", &Sample::J);
}
