#pragma once

namespace tarvelune {

// The screen's busy (hourglass) mouse pointer. Nothing happens without a
// widget application (command-line tools, benchmarks).

// As one state, not a stack: start-up and the main window set and reset it
// from several places.
void ponteiroAmpulheta();
void ponteiroPadrao();

// The busy pointer for the length of a piece of work; the pointer comes back
// when the guard goes, unless an error box already restored it.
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
