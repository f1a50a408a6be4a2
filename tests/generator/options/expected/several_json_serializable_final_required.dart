import 'package:json_annotation/json_annotation.dart';

part 'demo.g.dart';

@JsonSerializable(explicitToJson: true)
class Demo {
  final int id;
  final String title;
  final dynamic note;
  final DemoOwner owner;
  final List<String>? labels;

  Demo({
    required this.id,
    required this.title,
    this.note,
    required this.owner,
    this.labels,
  });

  factory Demo.fromJson(Map<String, dynamic> json) => _$DemoFromJson(json);

  Map<String, dynamic> toJson() => _$DemoToJson(this);
}

@JsonSerializable()
class DemoOwner {
  final String login;
  final String? site;

  DemoOwner({required this.login, this.site});

  factory DemoOwner.fromJson(Map<String, dynamic> json) =>
      _$DemoOwnerFromJson(json);

  Map<String, dynamic> toJson() => _$DemoOwnerToJson(this);
}
