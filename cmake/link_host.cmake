# The PC calls its host and the host calls back into the PC. Each program names its host, and
# the PC's library links whatever host the program linking it named, so the two static
# libraries form a cycle that CMake repeats on the link line until both are resolved.
function(parvenna_link_host target host)
  set_target_properties(${target} PROPERTIES PARVENNA_HOST ${host})
  target_link_libraries(${target} PRIVATE ${host})
endfunction()
