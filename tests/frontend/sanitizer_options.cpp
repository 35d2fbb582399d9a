// The leak checker runs when a test process ends and walks each thread's storage, including the
// thread-local blocks libraries opened at run time allocate (Mesa's OpenGL drivers and the
// compiler behind them). Its record of where those blocks lie is read through a guess at the C
// library's layout, which here is sometimes wrong: it then reads a range that is no memory and
// crashes after every test passed, depending only on how the process happened to be laid out.
// The drivers' blocks hold nothing the tests allocate, so the leak checker is told not to record
// them. ASAN_OPTIONS set when a test is run still comes after this.
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
