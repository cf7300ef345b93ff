#pragma once
// The C++20 coroutine library. The browser build's standard library still keeps it under
// std::experimental, where its compiler looks for it too; the names the engine uses are
// brought into std from there.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
