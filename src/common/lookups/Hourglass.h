#pragma once

namespace tarvelune {

// The busy mouse pointer while a look-up runs; the pointer comes back when the
// guard goes, unless an error box already restored it. Nothing happens
// without a widget application (tools, benchmarks).
class Ampulheta {
public:
    Ampulheta();
    ~Ampulheta();
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;

    // The pointer back now (before a box is shown).
    void liberar();

private:
    bool m_ativa = false;
};

} // namespace tarvelune
