#pragma once

// The line-grid classes by name, for the headers of windows that hold them
// as pointers; their sources include the full headers.
namespace tarvelune {
class GradeLinhas;
template <class Linha>
class ModeloGrade;
class PainelLinha;
} // namespace tarvelune
