# Generated sources that hold a file's bytes: SCRIPT (embed.cmake for text, embed_bytes.cmake for
# binary files) turns INPUT into OUTPUT whenever either changes.
function(parvenna_embed input output script)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DIN=${input} -DOUT=${output} -P ${CMAKE_SOURCE_DIR}/cmake/${script}
    DEPENDS ${input} ${CMAKE_SOURCE_DIR}/cmake/${script})
endfunction()
