// The rules libraries' precompiled header is built with this file.
