# The one place that sets warnings for our own targets.
function(valdorn5_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall               # the common set
    -Wextra             # unused parameters, sign mistakes in comparisons, ...
    -Wpedantic          # only standard C++, so another compiler reads the same program
    -Wshadow            # a local hiding a member is a frequent source of wrong-variable bugs
    -Wnon-virtual-dtor  # interfaces are deleted through base pointers
  )
  # The dev and CI builds stop at the first warning, so none accumulate; third-party headers come in
  # as system includes (imported targets), so only our own code can trip it.
  if(VALDORN5_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# AddressSanitizer + UndefinedBehaviorSanitizer for every target when VALDORN5_SANITIZE is on. The fuzz
# build adds the fuzzer's coverage to every layer it drives; its targets link the fuzzer (fuzz/).
function(valdorn5_sanitize target)
  if(VALDORN5_SANITIZE OR VALDORN5_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(VALDORN5_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()
