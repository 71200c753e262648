#pragma once

namespace tarvelune {
class WindowRegistry;

// The windows of receivables: banks and current accounts.
void registrarRecebiveis(WindowRegistry& registro);
} // namespace tarvelune
